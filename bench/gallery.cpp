// A frame of the gallery once every tile is made, with 44 tiles (the shipped list) and with
// 1000: the tiles outside the view are switched off, so both frames should cost the same.
// The frame includes the layout pass and building the interface's draw list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "config/ConfigManager.h"
#include "engine/content/ContentBundles.h"
#include "engine/content/DataFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIAssets.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"
#include "game/PigmentaGame.h"
#include "state/UserProfile.h"
#include "ui/panels/GalleryPanel.h"

namespace pigmenta {
namespace {

std::string TemplateText(const std::string& name) {
  std::ifstream in(std::string(PIGMENTA_SOURCE_DIR "/content/templates/") + name + ".json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A headless window and a world holding just what the gallery needs, run until all tiles exist.
// The renderer and gallery pointers are borrowed from the world; a null gallery means that set-up
// failed, and callers must check it.
struct GalleryWorld {
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  UIRenderer* renderer = nullptr;
  GalleryPanel* gallery = nullptr;

  explicit GalleryWorld(int levels) {
    WindowOptions options;
    options.headless = true;
    window = Window::Create(options);
    world = std::make_unique<World>();
    ContentBundlesOptions bundleOptions;
    // When no shipped folder is found, the options keep their default data folder and set-up goes
    // on.
    if (auto folder = FindShippedDataFolder(DefaultDataFolderSearch())) bundleOptions.dataDir = *folder;
    auto& bundles = world->Services().Add(std::make_unique<ContentBundles>(bundleOptions));
    // Takes a pointer to the bundles, which is why they are added first.
    auto& assets = world->Services().Add(std::make_unique<UIAssets>(&bundles));
    auto& library = world->Services().Add(std::make_unique<TemplateLibrary>());
    for (const char* name : {"UIRoot", "GalleryPanel", "LevelView"}) library.AddJsonText(name, TemplateText(name));
    auto& ui = world->AddSystem(std::make_unique<UISystem>());
    ui.SetScreenSize({1080, 1920});
    world->AddSystem(std::make_unique<TweenSystem>(*world));
    // Must come before the UIRenderer, which is given this system's shaders.
    auto& render = world->AddSystem(std::make_unique<RenderSystem>(*window));
    renderer = &world->AddSystem(std::make_unique<UIRenderer>(*window, assets, render.Shaders()));

    GameObject* root = world->CreateObject("GameRoot");
    auto* game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);  // no start-up: only the level list and the profile are needed
    auto* config = root->AddComponent<ConfigManager>();
    // Drops whatever the list held, so that the number of tiles is exactly the benchmark's
    // argument.
    config->AllLevels.clear();
    for (int i = 1; i <= levels; ++i) config->AllLevels.push_back("Level" + std::to_string(i));
    game->ConfigManager = config;
    game->User = std::make_unique<UserProfile>();
    // With 44 levels this is 22, with 1000 it is 500.
    game->User->CurrentLevel = levels / 2;  // open and locked tiles both
    game->User->TotalLevel = levels / 2;

    GameObject* canvas = library.Instantiate("UIRoot", *world);
    GameObject* object = library.Instantiate("GalleryPanel", *world, canvas ? &canvas->GetTransform() : nullptr);
    gallery = object ? object->GetComponent<GalleryPanel>() : nullptr;
    // Leaves the constructor normally with gallery still null, so the destructor runs as usual and
    // the benchmark reports the skip.
    if (!gallery) return;
    // Tiles are made over several frames, so the loop below runs the world until there is one view
    // per level. Making them is therefore never part of the measured frames.
    gallery->Init([](Panel*) {});
    while (gallery->LevelViews.size() < static_cast<size_t>(levels)) world->Frame(0.02);
    // Another 30 frames, 0.6 s of game time, before measuring starts.
    for (int i = 0; i < 30; ++i) world->Frame(0.02);
  }
  // The order matters: the game goes while its world is still alive, and the world goes before the
  // window, since its render systems were built on a reference to that window. Removing the game
  // here also keeps it from lasting into the next run, which creates its own.
  ~GalleryWorld() {
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
    world.reset();
    window.reset();
  }
};

void BM_GalleryFrame(benchmark::State& state) {
  GalleryWorld gallery(static_cast<int>(state.range(0)));
  if (!gallery.gallery) {
    state.SkipWithError("the gallery templates did not load");
    return;
  }
  for (auto _ : state) gallery.world->Frame(0.02);
  // The slots form a half-open range, so end - begin is the number of tiles switched on. It is
  // read once, after the last frame, and stays outside the timing.
  const auto [begin, end] = gallery.gallery->ActiveSlots();
  state.counters["tiles_on"] = static_cast<double>(end - begin);
  state.counters["vertices"] = gallery.renderer->Stats().vertices;
}
BENCHMARK(BM_GalleryFrame)->Arg(44)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Scrolling: the content moves every frame, so tiles switch on and off as rows pass.
void BM_GalleryScrollingFrame(benchmark::State& state) {
  GalleryWorld gallery(static_cast<int>(state.range(0)));
  ScrollRect* scroll = gallery.gallery ? gallery.gallery->ScrollRect.Get() : nullptr;
  if (!scroll) {
    state.SkipWithError("the gallery templates did not load");
    return;
  }
  float position = 1.0f;
  // From 1.0 it takes about 500 frames to reach 0, where the step changes sign and the list
  // scrolls back. The position is a fraction of the scroll range, so with 1000 tiles the same step
  // passes more rows per frame than with 44.
  float step = -0.002f;
  for (auto _ : state) {
    position += step;
    if (position <= 0.0f || position >= 1.0f) step = -step;
    // Set before the frame runs, so that this frame pays for the tiles the move switches.
    scroll->SetNormalizedPosition(1, position);
    gallery.world->Frame(0.02);
  }
}
BENCHMARK(BM_GalleryScrollingFrame)->Arg(44)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pigmenta

BENCHMARK_MAIN();
