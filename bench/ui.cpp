// The interface's per-frame cost on the ui sandbox's demo panel: the layout pass, and
// building its draw list (vertices, batches) — the CPU side of drawing it.
#include <benchmark/benchmark.h>

#include "app/sandbox/SandboxRegistry.h"
#include "engine/content/ContentBundles.h"
#include "engine/content/DataFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIAssets.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"

namespace pigmenta {
namespace {

// Each benchmark builds its own instance before its loop, so set-up is not timed. The raw pointers
// refer to systems the world owns and are valid only as long as it is.
struct DemoPanelWorld {
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  UISystem* ui = nullptr;
  UIRenderer* renderer = nullptr;

  // The order matters: UIAssets takes the bundles, and UIRenderer takes the window, the assets and
  // the render system's shaders, so each must exist before it is passed on.
  DemoPanelWorld() {
    WindowOptions options;
    options.headless = true;
    window = Window::Create(options);
    world = std::make_unique<World>();
    ContentBundlesOptions bundleOptions;
    if (auto folder = FindShippedDataFolder(DefaultDataFolderSearch())) bundleOptions.dataDir = *folder;
    auto& bundles = world->Services().Add(std::make_unique<ContentBundles>(bundleOptions));
    auto& assets = world->Services().Add(std::make_unique<UIAssets>(&bundles));
    ui = &world->AddSystem(std::make_unique<UISystem>());
    ui->SetScreenSize({540, 960});
    world->AddSystem(std::make_unique<TweenSystem>(*world));
    auto& render = world->AddSystem(std::make_unique<RenderSystem>(*window));
    renderer = &world->AddSystem(std::make_unique<UIRenderer>(*window, assets, render.Shaders()));
    StartSandbox(*world, "ui");
    // 60 frames of 0.02 s are 1.2 s of game time, which keeps this one-time work out of the
    // measured loops.
    for (int i = 0; i < 60; ++i) world->Frame(0.02);  // open, glyphs rasterised, sprites packed
  }
  ~DemoPanelWorld() {
    // The world goes first because its render systems were constructed with a reference to the
    // window.
    world.reset();
    window.reset();
  }
};

// Lays out the same canvas again on every pass, without running a frame in between.
void BM_DemoPanelLayout(benchmark::State& state) {
  DemoPanelWorld demo;
  Canvas* canvas = demo.world->FindObjectOfType<Canvas>();
  for (auto _ : state) demo.ui->LayoutCanvas(*canvas);
}
BENCHMARK(BM_DemoPanelLayout);

void BM_DemoPanelDrawList(benchmark::State& state) {
  DemoPanelWorld demo;
  for (auto _ : state) demo.renderer->Prepare(*demo.world);
  // Read after the loop, so the counters describe the last list built and are not summed over
  // iterations.
  state.counters["graphics"] = demo.renderer->Stats().graphics;
  state.counters["vertices"] = demo.renderer->Stats().vertices;
}
BENCHMARK(BM_DemoPanelDrawList);

void BM_DemoPanelFrame(benchmark::State& state) {
  DemoPanelWorld demo;
  for (auto _ : state) demo.world->Frame(0.02);
  state.counters["draw_calls"] = demo.renderer->Stats().drawCalls;
}
BENCHMARK(BM_DemoPanelFrame);

}  // namespace
}  // namespace pigmenta

BENCHMARK_MAIN();
