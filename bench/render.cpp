// Rendering costs: the persistent batch of an 8000-piece picture with 30 % of its pieces
// broken (building the draw list, breaking more pieces, a whole frame), and one frame of
// the "render" sandbox scene. Counters report the draw calls of the measured frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/sandbox/SandboxRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

namespace pigmenta {
namespace {

// Builds a headless window, a world with a render system and one camera, which each benchmark
// below creates afresh so that no state carries over between them. Three benchmarks then call
// AddPicture before their timed loop and measure draw list building alone, switching renderers
// followed by a build, or whole frames. The sandbox benchmark skips AddPicture and lets
// StartSandbox fill the world instead. The world owns the objects behind the raw pointers kept
// here, so those are usable only while it lives.
struct Stage {
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
  std::vector<MeshRenderer*> pieces;

  Stage() {
    SetConsoleLogLevel(LogLevel::Warning);
    WindowOptions options;
    options.headless = true;
    window = Window::Create(options);
    world = std::make_unique<World>();
    render = &world->AddSystem(std::make_unique<RenderSystem>(*window));
    GameObject* eye = world->CreateObject("Main Camera");
    eye->SetTag(std::string(Camera::kMainCameraTag));
    eye->GetTransform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
  }
  ~Stage() {
    // The render system was built on the window, so the world that holds it has to go first. The
    // piece pointers lead into that world and are dropped before it.
    pieces.clear();
    world.reset();
    window.reset();
  }

  // 8000 one-triangle pieces on a 100 x 80 grid, each its own object, every tenth three on.
  void AddPicture() {
    // One material serves all the pieces, while each gets its own mesh; the colour differences sit
    // in the vertices.
    auto material = std::make_shared<Material>(render->Shaders().Get("Unlit/VertexColor"), "PolyPieceMaterial");
    GameObject* picture = world->CreateObject("Picture");
    for (int i = 0; i < 8000; ++i) {
      auto mesh = std::make_shared<Mesh>("piece");
      mesh->SetPositions({{0, 0, 0}, {0.06f, 0, 0}, {0, 0.12f, 0}});
      const Color c{float(i % 100) / 100.0f, float(i / 100) / 80.0f, 0.5f, 1.0f};
      const Color colors[3] = {c, c, c};
      mesh->SetColors(colors);
      mesh->SetIndices({0, 1, 2});
      GameObject* piece = world->CreateObject("Piece", &picture->GetTransform());
      // The remainder gives the column and the integer quotient the row: piece 250 is column 50,
      // row 2, at about x 0, y -4.56.
      piece->GetTransform().SetLocalPosition({float(i % 100) * 0.06f - 3.0f, float(i / 100) * 0.12f - 4.8f, 0});
      piece->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
      auto* renderer = piece->AddComponent<MeshRenderer>();
      renderer->SetSharedMaterial(material);
      renderer->SetEnabled(i % 10 < 3);
      pieces.push_back(renderer);
    }
    // Runs one frame over the new pieces here, so first-frame work stays out of the callers' timed
    // loops.
    world->Frame(0.02);
  }
};

void BM_DrawList8000Pieces30PercentBroken(benchmark::State& state) {
  Stage stage;
  stage.AddPicture();
  for (auto _ : state) {
    const DrawList& list = stage.render->BuildDrawList(*stage.camera);
    benchmark::DoNotOptimize(list.ItemCount());
  }
  state.counters["items"] = double(stage.render->BuildDrawList(*stage.camera).ItemCount());
}
BENCHMARK(BM_DrawList8000Pieces30PercentBroken)->Unit(benchmark::kMicrosecond);

// A hit breaking 50 pieces, then the draw list: the per-frame cost of breaking.
void BM_Break50PiecesThenDrawList(benchmark::State& state) {
  Stage stage;
  stage.AddPicture();
  // 97 shares no factor with 8000, so the walk reaches every piece once, in 160 iterations, before
  // it returns to 3. The last digits go 3, 0, 7, 4 and so on through all ten, so on the first pass
  // each 50 toggles switch 35 renderers on and 15 off; the next pass reverses them.
  size_t next = 3;
  for (auto _ : state) {
    for (int k = 0; k < 50; ++k) {
      MeshRenderer* piece = stage.pieces[next];
      piece->SetEnabled(!piece->Enabled());
      next = (next + 97) % stage.pieces.size();
    }
    benchmark::DoNotOptimize(stage.render->BuildDrawList(*stage.camera).ItemCount());
  }
}
BENCHMARK(BM_Break50PiecesThenDrawList)->Unit(benchmark::kMicrosecond);

void BM_Frame8000Pieces30PercentBroken(benchmark::State& state) {
  Stage stage;
  stage.AddPicture();
  for (auto _ : state) {
    stage.world->Frame(0.02);
    // Waiting inside the loop charges each frame's GPU work to its own iteration instead of
    // letting it queue up.
    stage.render->WaitForGpu();
  }
  state.counters["drawCalls"] = stage.render->Stats().drawCalls;
  state.counters["triangles"] = double(stage.render->Stats().triangles);
}
BENCHMARK(BM_Frame8000Pieces30PercentBroken)->Unit(benchmark::kMillisecond);

void BM_RenderSandboxFrame(benchmark::State& state) {
  Stage stage;
  stage.camera->GetGameObject().SetActive(false);  // the scene brings its own camera
  if (!StartSandbox(*stage.world, "render")) {
    state.SkipWithError("the render sandbox did not build");
    return;
  }
  // Ten untimed frames, 0.2 s of game time, let the scene get past its start before measuring.
  for (int i = 0; i < 10; ++i) stage.world->Frame(0.02);
  for (auto _ : state) {
    stage.world->Frame(0.02);
    stage.render->WaitForGpu();
  }
  // Read once after the loop, so the counters are not averages over the iterations.
  const RenderStats& stats = stage.render->Stats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["staticMembers"] = stats.staticMembers;
  state.counters["dynamicVertices"] = stats.dynamicVertices;
}
BENCHMARK(BM_RenderSandboxFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pigmenta

BENCHMARK_MAIN();
