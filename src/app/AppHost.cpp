#include "app/AppHost.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppComponents.h"
#include "app/Autoplay.h"
#include "app/AutoplayReport.h"
#include "app/EngineOps.h"
#include "app/GameDump.h"
#include "app/DropImport.h"
#include "app/sandbox/SandboxRegistry.h"
#include "config/MyPictures.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentBundles.h"
#include "engine/content/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/ComponentFields.h"
#include "engine/render/RenderSystem.h"
#include "engine/template/BundleTemplate.h"
#include "engine/template/SceneFromTemplate.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIAssets.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "fx/EffectMaterials.h"
#include "fx/PictureMaterials.h"
#include "level/damage/GamePhysicsLayers.h"
#include "platform/desktop/CurlConnectivity.h"
#include "platform/desktop/DesktopNotificationPlatform.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/JsonLinesAnalyticsSink.h"
#include "platform/desktop/SimulatedRewardedVideo.h"

namespace pigmenta {
namespace {
// The colour of an empty frame: the game's deep violet backdrop.
constexpr Color kBackdrop{0.12f, 0.10f, 0.22f, 1.0f};
constexpr const char* kPreferencesFile = "preferences.sqlite";
constexpr const char* kLogFile = "pigmenta.log";
// The desktop's analytics services write here, inside the data folder.
constexpr const char* kAnalyticsFolder = "analytics";
constexpr const char* kAttributionFile = "attribution.jsonl";
constexpr const char* kMetricsFile = "metrics.jsonl";
// The scene the game starts in: it holds the game root, which takes it from there.
constexpr std::string_view kBootScene = "Loading";
// Seconds of game time per headless frame unless --fixed-dt says otherwise.
constexpr double kHeadlessStep = 0.02;

nlohmann::json PreferencesAsJson(const Preferences& preferences) {
  nlohmann::json all = nlohmann::json::object();
  for (const PreferenceEntry& entry : preferences.All()) {
    std::visit([&](const auto& value) { all[entry.key] = value; }, entry.value);
  }
  return all;
}
}  // namespace

AppHost::AppHost(AppOptions options) : options_(std::move(options)) { RegisterAllComponents(); }

AppHost::~AppHost() {
  world_.reset();  // components may still hold GL objects: they go before the context
  window_.reset();
  SetLogFile("");
}

bool AppHost::Start() {
  if (!options_.frameStats.empty() && !frameStats_.Open(options_.frameStats)) return false;
  auto folders = std::make_unique<AppFolders>(options_.dataDir, options_.cacheDir);
  if (!ClaimDataFolder(*folders)) return false;
  WindowOptions windowOptions;
  windowOptions.width = options_.width;
  windowOptions.height = options_.height;
  windowOptions.headless = options_.headless;
  window_ = Window::Create(windowOptions);
  if (!window_) return false;

  world_ = std::make_unique<World>();
  OpenStorage(std::move(folders));
  OpenContent();
  RegisterPlatformServices();
  if (options_.seed) world_->Rng().Seed(*options_.seed);
  if (!options_.clock.empty()) {
    if (auto start = LocalDateTime::ParseIso(options_.clock)) world_->Clock().Set(*start);
  }
  // Frame-begin order matters: the script injects input, the input system applies it, the
  // UI routes touches, and only then does gameplay read them (knowing which are the UI's).
  script_ = &world_->AddSystem(std::make_unique<ScriptRunner>());
  input_ = &world_->AddSystem(std::make_unique<InputSystem>());
  input_->SetScreenMetrics(window_->Metrics());
  ui_ = &world_->AddSystem(std::make_unique<UISystem>());
  if (!options_.safeArea.empty()) {
    SafeAreaInsets insets;
    std::sscanf(options_.safeArea.c_str(), "%f,%f,%f,%f", &insets.left, &insets.right, &insets.top, &insets.bottom);
    ui_->SetSafeAreaInsets(insets);
  }
  world_->AddSystem(std::make_unique<PhysicsSystem>());
  world_->AddSystem(std::make_unique<TweenSystem>(*world_));
  auto& render = world_->AddSystem(std::make_unique<RenderSystem>(*window_, kBackdrop));
  // The interface draws after the cameras, on top of the world.
  auto& uiAssets = world_->Services().Add(std::make_unique<UIAssets>(world_->Services().Get<ContentBundles>()));
  world_->AddSystem(std::make_unique<UIRenderer>(*window_, uiAssets, render.Shaders()));
  AudioOptions audioOptions;
  audioOptions.headless = options_.headless;
  world_->AddSystem(std::make_unique<AudioSystem>(audioOptions));
  dump_.SetSection("input", [this] { return input_->StateJson(); });
  dump_.SetComponentWriter([](const Component& component) { return ToJson(component); });
  AddGameDumpSections(dump_);
  RegisterEngineOps();
  if (!options_.sandbox.empty()) {
    if (!StartSandbox(*world_, options_.sandbox)) return false;
  } else {
    PrepareGameWorld(render);
    if (!world_->LoadSceneNow(std::string(kBootScene))) {
      LogError("the boot scene {0} cannot be built; the content bundles are missing or damaged", kBootScene);
      return false;
    }
  }

  if (!options_.script.empty()) {
    std::ifstream file(options_.script);
    std::stringstream text;
    text << file.rdbuf();
    if (!file || !script_->Load(text.str(), options_.script)) {
      if (!file) LogError("cannot read the script {0}", options_.script);
      exitStatus_ = ScriptRunner::kExitScriptFailed;
      exitRequested_ = true;
    }
  }
  if (options_.autoplay > 0) {
    if (!options_.script.empty() || !options_.sandbox.empty()) {
      LogError("--autoplay plays the game itself; it cannot run with --script or --sandbox");
      exitStatus_ = kExitAutoplayStuck;
      exitRequested_ = true;
    } else {
      world_->AddSystem(std::make_unique<Autoplay>(*this, *script_, options_.autoplay));
      if (!options_.report.empty()) world_->AddSystem(std::make_unique<AutoplayReport>(options_.report, options_.seed));
    }
  }
  lastTicks_ = SDL_GetPerformanceCounter();
  return true;
}

void AppHost::PrepareGameWorld(RenderSystem& render) {
  // Before any template is read: templates name these materials and rely on this layer table.
  if (auto* physics = world_->GetSystem<PhysicsSystem>()) ApplyGamePhysicsLayers(*physics);
  PictureMaterials::Register(render);
  RegisterEffectMaterials(*world_);
}

void AppHost::RegisterEngineOps() { pigmenta::RegisterEngineOps(*this); }

bool AppHost::ClaimDataFolder(AppFolders& folders) {
  std::string why;
  // A folder asked for by name is the player's progress: when it cannot be used the run stops
  // rather than fall back to a temporary folder that every such run would share.
  if (!options_.dataDir.empty()) {
    std::error_code error;
    const std::filesystem::path asked = std::filesystem::absolute(options_.dataDir, error);
    if (error || !AppFolders::PrepareFolder(asked.lexically_normal().string(), why)) {
      LogError("the data folder \"{0}\" cannot be used: {1}", options_.dataDir, error ? error.message() : why);
      return false;
    }
  }
  dataLock_ = FolderLock::TryAcquire(folders.DataFolder(), why);
  if (!dataLock_) {
    LogError("cannot start with the data folder \"{0}\": {1}", folders.DataFolder(), why);
    return false;
  }
  return true;
}

void AppHost::OpenStorage(std::unique_ptr<AppFolders> made) {
  auto& folders = world_->Services().Add(std::move(made));
  SetLogFile(folders.DataPath(kLogFile));
  LogInfo("data folder: {0}", folders.DataFolder());
  auto& preferences = world_->Services().Add(Preferences::Open(folders.DataPath(kPreferencesFile)));
  dump_.SetSection("prefs", [&preferences] { return PreferencesAsJson(preferences); });
  auto& mine = world_->Services().Add(
      std::make_unique<MyPictures>(std::filesystem::path(folders.DataFolder()) / MyPictures::kFolderName));
  mine.Scan();
}

void AppHost::OpenContent() {
  ContentBundlesOptions bundleOptions;
  if (auto folder = FindShippedDataFolder(DefaultDataFolderSearch(options_.contentDir))) bundleOptions.dataDir = *folder;
  if (options_.unpackedContent) bundleOptions.stagingDir = BuildStagingFolder();
  auto& bundles = world_->Services().Add(std::make_unique<ContentBundles>(bundleOptions));
  // Templates come from the bundles on first use: hand-written ones from "general", the
  // level pictures ("<UID>_level") from "poly".
  auto& templates = world_->Services().Add(std::make_unique<TemplateLibrary>());
  templates.SetLoader([&bundles](std::string_view name) -> std::shared_ptr<const Template> {
    const std::string_view bundle = name.ends_with("_level") ? "poly" : "general";
    return ReadBundleTemplate(bundles, bundle, name);
  });
  for (const char* scene : {"Loading", "InGame"}) world_->RegisterScene(scene, SceneFromTemplate(templates, scene));
}

void AppHost::RegisterPlatformServices() {
  ServiceRegistry& services = world_->Services();
  services.Add<SystemLanguage>(std::make_unique<DesktopSystemLanguage>(options_.lang));
  services.Add<Haptics>(std::make_unique<DesktopHaptics>());
  services.Add<ReviewService>(std::make_unique<DesktopReviewService>());
  services.Add<LinkOpener>(std::make_unique<DesktopLinkOpener>(options_.headless));
  services.Add<ShareSheet>(std::make_unique<DesktopShareSheet>(options_.headless));
  services.Add<NotificationPlatform>(
      std::make_unique<DesktopNotificationPlatform>(*services.Get<AppFolders>(), world_->Clock()));
  // The real check learns its address from the settings once they are loaded.
  if (options_.network.empty()) {
    services.Add<Connectivity>(std::make_unique<CurlConnectivity>(std::string()));
  } else {
    services.Add<Connectivity>(std::make_unique<FixedConnectivity>(options_.network == "on"));
  }
  // An offline device fetches no videos: without the network the simulated one never loads.
  const auto videos = options_.network == "off"
                          ? SimulatedRewardedVideo::Mode::None
                          : SimulatedRewardedVideo::ParseMode(options_.videos).value_or(SimulatedRewardedVideo::Mode::Ready);
  services.Add<RewardedVideoNetwork>(std::make_unique<SimulatedRewardedVideo>(*world_, videos));
  const std::string analytics = services.Get<AppFolders>()->DataPath(kAnalyticsFolder) + "/";
  auto sinks = std::make_unique<AnalyticsSinks>();
  sinks->Attribution = std::make_unique<JsonLinesAnalyticsSink>(analytics + kAttributionFile, world_->Clock());
  sinks->Metrics = std::make_unique<JsonLinesAnalyticsSink>(analytics + kMetricsFile, world_->Clock());
  services.Add(std::move(sinks));
}

void AppHost::RequestExit(int status) {
  exitStatus_ = status;
  exitRequested_ = true;
}

double AppHost::NextDeltaTime() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double real = static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastTicks_ = now;
  if (options_.fixedDt) return *options_.fixedDt;
  // A headless run has no display to keep up with: a fixed step makes its game time (and the
  // built-in player's aim) independent of how fast this machine draws.
  if (options_.headless) return kHeadlessStep;
  return real;
}

void AppHost::TakePendingScreenshot() {
  if (screenshotPath_.empty()) return;
  const std::string path = std::exchange(screenshotPath_, {});
  if (WritePng(path, window_->ReadPixels())) {
    LogInfo("screenshot written to {0}", path);
  } else {
    screenshotFailed_ = true;  // the writer has said why
  }
}

void AppHost::QuitAsPlayer() {
  // As a player closing the game: the app leaves the foreground (the save runs there),
  // then quits.
  if (world_->QuitRequested()) return;
  world_->SetPaused(true);
  world_->Quit();
}

bool AppHost::RunOneFrame() {
  frameStats_.BeginFrame();
  const WindowEvents events = window_->PollEvents(input_);
  if (events.quitRequested) {
    QuitAsPlayer();
    return false;
  }
  if (events.paused) world_->SetPaused(true);
  if (events.resumed) world_->SetPaused(false);
  for (const std::string& path : events.droppedFiles) ImportDroppedFile(path);

  ui_->SetScreenSize({static_cast<float>(window_->ScreenWidth()), static_cast<float>(window_->ScreenHeight())});
  // Answers of the connectivity check arrive here, before the frame that acts on them.
  if (Connectivity* connectivity = world_->Services().Get<Connectivity>()) connectivity->Poll();
  world_->Frame(NextDeltaTime());

  bool goOn = true;
  if (script_->IsLoaded() && script_->IsFinished()) {
    exitStatus_ = script_->ExitStatus();
    goOn = false;
  }
  if (options_.maxSeconds && world_->Time().gameTime + 1e-9 >= *options_.maxSeconds) goOn = false;
  if (world_->QuitRequested() || exitRequested_) goOn = false;
  if (!goOn && !options_.screenshot.empty() && screenshotPath_.empty()) screenshotPath_ = options_.screenshot;
  TakePendingScreenshot();
  window_->Present();
  if (frameStats_.IsOpen()) RecordFrameStats();
  if (!goOn && !world_->QuitRequested()) QuitAsPlayer();
  // A windowed run without a fixed step paces itself by vsync; headless runs go flat out.
  return goOn;
}

void AppHost::RecordFrameStats() {
  int drawCalls = 0;
  if (auto* render = world_->GetSystem<RenderSystem>()) drawCalls += render->Stats().drawCalls;
  if (auto* ui = world_->GetSystem<UIRenderer>()) drawCalls += ui->Stats().drawCalls;
  frameStats_.EndFrame(static_cast<uint64_t>(world_->Time().frameCount), world_->Time().gameTime, drawCalls);
}

int AppHost::Run() {
  if (exitRequested_ && !world_) return exitStatus_;
  while (RunOneFrame()) {
  }
  return exitStatus_ == 0 && screenshotFailed_ ? kExitScreenshotFailed : exitStatus_;
}

}  // namespace pigmenta
