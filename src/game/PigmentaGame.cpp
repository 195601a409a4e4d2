// The start-up sequence: from the first frame of the boot scene "Loading" to the game scene.
// Each stage waits for the one before (profile, configuration, shipped content, texts, terms,
// timers and sound, the boot screen's minimum time, the overlay, the scene load).
#include "game/PigmentaGame.h"

#include <string>
#include <vector>

#include "common/Constants.h"
#include "config/AssetsManager.h"
#include "config/ConfigManager.h"
#include "config/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "game/GameNotificationsManager.h"
#include "platform/PlatformServices.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/AttributionComp.h"
#include "services/MetricsComp.h"
#include "services/SoundManager.h"
#include "state/AchievementsManager.h"
#include "state/DailyBonusManager.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "ui/LoaderBetween.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {
// The boot screen stays at least this long since start: long enough to read the name, short
// enough not to feel like waiting.
constexpr float kBootScreenMinSeconds = 2.0f;
constexpr float kBootScreenMaxSeconds = 3.0f;
// Shown when the settings cannot be used: the player gets a reason instead of a frozen screen.
constexpr std::string_view kBrokenSettingsKey = "SID_SETTINGS_BROKEN";
// Shown when the save store cannot write: the player knows before they lose a session's play.
constexpr std::string_view kSaveFailedKey = "SID_SAVE_FAILED";
}  // namespace

// The managers the boot scene's template wires; the others join with their parts of the game.
PG_REFLECT(PigmentaGame, PG_FIELD(UI), PG_FIELD(ConfigManager), PG_FIELD(AssetsManager), PG_FIELD(Resources),
           PG_FIELD(SaveManager), PG_FIELD(LocaleManager), PG_FIELD(NotificationsManager), PG_FIELD(SoundManager),
           PG_FIELD(HealthManager), PG_FIELD(AnalyticsManager), PG_FIELD(AdsManager), PG_FIELD(AchievManager),
           PG_FIELD(MaxLevel), PG_FIELD(CanCheckDiamond))
PG_EXPORT_COMPONENT(PigmentaGame)

void PigmentaGame::Start() {
  // A root wired after it woke (a test, a sandbox) is registered with what it holds now.
  RegisterServices();
  // Every touch is delivered with its finger id already (the engine has no single-touch mode).
  // The boot scene wires its overlay into the panel manager; the game scene's display hands
  // in its own.
  if (UIManager* ui = UI.Get()) ui->Init();
  sceneLoadedConnection_ = GetWorld().SceneLoaded.Connect([this](const std::string& name) { OnSceneLoaded(name); });
  if (Preferences* store = GetWorld().Services().Get<Preferences>()) {
    saveFailedConnection_ = store->OnSaveFailed.Connect([this](const std::string&) {
      if (GetWorld().SceneName() == Constants::Scenes::GameScene) ReportSaveProblem();
    });
  }
  StartRoutine(LoadingGame());
}

void PigmentaGame::OnDestroy() {
  // The registry only borrows the daily bonus manager: nobody may find it once it is gone.
  if (DailyBonusManager) GetWorld().Services().Remove<::pigmenta::DailyBonusManager>();
  sceneLoadedConnection_.Disconnect();
  saveFailedConnection_.Disconnect();
  localeConnection_.Disconnect();
  exclamationConnection_.Disconnect();
  buyHealthConnection_.Disconnect();
  AManager<PigmentaGame>::OnDestroy();
}

Routine PigmentaGame::LoadingGame() {
  if (::pigmenta::SaveManager* save = SaveManager.Get()) {
    User = save->LoadUserProfile();
    numCompletedLevelsForSeries_ = save->NumCompletedLevelsForSeries();
  }
  CreateDailyBonusManager();
  if (::pigmenta::ConfigManager* config = ConfigManager.Get()) {
    co_await WaitFor(config->StartRoutine(config->InitializeCoroutine()));
  }
  if (::pigmenta::AssetsManager* assets = AssetsManager.Get()) {
    co_await WaitFor(assets->StartRoutine(assets->InitializeCoroutine()));
  }
  if (::pigmenta::LocaleManager* locale = LocaleManager.Get()) {
    localeConnection_ = locale->OnInitDone.Connect([this](bool loaded) { OnLocaleInitialized(loaded); });
    locale->Init();
  } else {
    OnLocaleInitialized(false);
  }
  if (GameNotificationsManager* notifications = NotificationsManager.Get()) {
    notifications->Initialize(kNotificationChannelId,
                              std::vector<std::string>(kNotificationTexts.begin(), kNotificationTexts.end()));
  }
}

void PigmentaGame::CreateDailyBonusManager() {
  World& world = GetWorld();
  DailyBonusManager = std::make_shared<::pigmenta::DailyBonusManager>(world.Clock(), SaveManager, Resources, ConfigManager);
  DailyBonusManager->Init();
  // The panels and the shop below the game root find it here.
  world.Services().AddBorrowed(*DailyBonusManager);
}

void PigmentaGame::InitAchievements() {
  AchievementsManager* achievements = AchievManager.Get();
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  if (!achievements || !config || !config->AchievementSettings) return;
  achievements->SaveStore = SaveManager;
  achievements->Wallet = Resources;
  ::pigmenta::SaveManager* save = SaveManager.Get();
  const std::optional<AchievementProgressData> stored =
      save ? save->GetAchievementProgressData() : std::optional<AchievementProgressData>{};
  achievements->Init(*config->AchievementSettings, stored ? &*stored : nullptr);
  achievements->CheckTimeAchievements();
  GetWorld().Services().AddBorrowed(*achievements);
}

void PigmentaGame::OnLocaleInitialized(bool /*bSuccess*/) {
  // Texts that failed to load show their keys; start-up goes on either way.
  localeConnection_.Disconnect();
  if (ReportBrokenSettings()) return;
  StartAnalyticsAndVideos();
  if (User) {
    InitAfterAcceptTermsPolicy();
    return;
  }
  UIManager* ui = UI.Get();
  if (!ui || !ui->ShowTermsPanel([self = Ref<PigmentaGame>(this)] {
        if (PigmentaGame* game = self.Get()) game->InitAfterAcceptTermsPolicy();
      })) {
    // Without the panel a new player could never get past the boot screen.
    LogError("{0} the terms panel cannot be shown; continuing without it", GetGameObject().Name());
    InitAfterAcceptTermsPolicy();
  }
}

void PigmentaGame::StartAnalyticsAndVideos() {
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  const GeneralSettings* settings = config && config->GeneralSettings ? &*config->GeneralSettings : nullptr;
  if (Connectivity* connectivity = GetWorld().Services().Get<Connectivity>(); connectivity && settings) {
    connectivity->SetCheckAddress(settings->ConnectivityCheckUrl);
  }
  Analytics* analytics = AnalyticsManager.Get();
  if (analytics) {
    // The keys go to the adapters before they start; the adapters are found by the front.
    if (auto* attribution = analytics->GetComponent<AttributionComp>(); attribution && settings) {
      attribution->DevKey = settings->AttributionDevKey;
    }
    if (auto* metrics = analytics->GetComponent<MetricsComp>(); metrics && settings) metrics->ApiKey = settings->MetricsApiKey;
    analytics->InitAttribution();
    analytics->InitMetrics();
  }
  if (Ads* ads = AdsManager.Get()) {
    if (settings) ads->NetworkKey = settings->AdNetworkKey;
    ads->Init(analytics);
  }
}

bool PigmentaGame::ReportBrokenSettings() {
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  if (!config) return false;
  std::vector<std::string> problems = config->LoadFailures();
  if (!config->GeneralSettings) problems.emplace_back(::pigmenta::ConfigManager::kGeneralFile);
  if (!config->AchievementSettings) problems.emplace_back(::pigmenta::ConfigManager::kAchievementFile);
  if (problems.empty()) return false;
  std::string names;
  for (const std::string& name : problems) names += (names.empty() ? "" : ", ") + name;
  LogError("{0} start-up stopped: the settings cannot be used ({1})", GetGameObject().Name(), names);
  if (UIManager* ui = UI.Get()) {
    const std::string text = LocaleManager ? LocaleManager->Get(kBrokenSettingsKey) : std::string(kBrokenSettingsKey);
    ui->ShowInfoPanel(text + "\n(" + names + ")");
  }
  return true;
}

void PigmentaGame::InitAfterAcceptTermsPolicy() {
  if (passedTerms_) return;  // a second accept (double tap) must not start the scene twice
  passedTerms_ = true;
  if (!User) {
    User = CreateNewUserProfile();
    SaveUserProfile();
  }
  MaxLevel = GetMaxLevel();
  if (User->TotalLevel < User->CurrentLevel) User->TotalLevel = User->CurrentLevel;
  if (::pigmenta::HealthManager* health = HealthManager.Get()) {
    const ::pigmenta::ConfigManager* config = ConfigManager.Get();
    health->Init(config && config->GeneralSettings ? config->GeneralSettings->HealthSettings : HealthSettingsInfo{});
  }
  InitAchievements();
  if (::pigmenta::SoundManager* sound = SoundManager.Get()) sound->Init();
  StartRoutine(LoadGameScene());
}

Routine PigmentaGame::LoadGameScene() {
  World& world = GetWorld();
  const double hold = world.Rng().Range(kBootScreenMinSeconds, kBootScreenMaxSeconds);
  const double left = hold - world.Time().gameTime;
  if (left > 0.0) co_await Seconds(left);
  UIManager* ui = UI.Get();
  if (ui && ui->LoaderBetween) co_await ui->LoaderBetween->Show();
  if (UIManager* manager = UI.Get()) manager->ResetCanvasAndSafeArea();
  if (world.SceneName() == Constants::Scenes::LoadingScene) {
    world.LoadScene(std::string(Constants::Scenes::GameScene));
  } else {
    LogError("{0} Trying to load InGame scene from {1}  scene.", GetGameObject().Name(), world.SceneName());
  }
}

void PigmentaGame::OnSceneLoaded(const std::string& sceneName) {
  if (sceneName != Constants::Scenes::GameScene) return;
  FindLevelController();
  ShowDailyBonusIfNeed();
  const Preferences* store = GetWorld().Services().Get<Preferences>();
  if (store && !store->SaveProblem().empty()) ReportSaveProblem();
}

void PigmentaGame::ReportSaveProblem() {
  if (saveProblemReported_) return;
  saveProblemReported_ = true;
  LogWarning("{0} the player is told that their progress cannot be saved", GetGameObject().Name());
  if (UIManager* ui = UI.Get()) {
    ui->ShowInfoPanel(LocaleManager ? LocaleManager->Get(kSaveFailedKey) : std::string(kSaveFailedKey));
  }
}

std::unique_ptr<UserProfile> PigmentaGame::CreateNewUserProfile() const {
  auto user = std::make_unique<UserProfile>();
  user->CurrentLevel = 1;
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  if (config && config->GeneralSettings) {
    user->AddRes(ResType::HEALTH, config->GeneralSettings->NumHealthAtStart);
    user->AddRes(ResType::GEMS, config->GeneralSettings->NumGemsAtStart);
  }
  user->NeedTutor = true;
  return user;
}

void PigmentaGame::SaveUserProfile() {
  if (::pigmenta::SaveManager* save = SaveManager.Get()) save->SaveUserProfile(User.get());
}

void PigmentaGame::CloseGame() {
  if (::pigmenta::SaveManager* save = SaveManager.Get()) save->Save(User.get());
  GetWorld().Quit();
}

}  // namespace pigmenta
