// The largest baked picture, built from its template until its pieces are live, and the
// cost of breaking pieces.
//
//   BM_BuildLargestLevel     instantiate the biggest "<UID>_level" of the "poly" bundle in a
//                            world with physics and run frames until its PolyMeshBreakable
//                            has started (pieces created, meshes built, colliders in the world)
//   BM_DestroyPolygon        one PolyPiece::DestroyPolygon on a picture of 8000 pieces with a
//                            progress listener (the picture is made whole again outside the
//                            timed region whenever every piece is broken); allocs/break counts
//                            every operator new inside the timed region
//
// Run from the build tree (bench/bench_level_build): the bundles are read from ../data.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "level/PolyMeshBreakable.h"
#include "level/damage/GamePhysicsLayers.h"

#include "support/AllocationCounter.h"

namespace {

using namespace pigmenta;

std::filesystem::path DataFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "data";
}

// The name of the largest picture template of "poly", by its stored size.
std::string LargestLevel() {
  std::string best;
  uintmax_t bestSize = 0;
  const std::filesystem::path folder = DataFolder().parent_path() / "bundles" / "poly" / "templates";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.file_size() > bestSize) {
      bestSize = entry.file_size();
      best = entry.path().stem().string();
    }
  }
  return best;
}

struct LevelWorld {
  LevelWorld() : bundles(ContentBundlesOptions{DataFolder(), {}}) {
    SetConsoleLogLevel(LogLevel::Error);
    // Pieces never meet each other in the game; without its table they would test each
    // other as triggers and double the figure.
    ApplyGamePhysicsLayers(world.AddSystem(std::make_unique<PhysicsSystem>()));
  }
  World world;
  ContentBundles bundles;
};

void BM_BuildLargestLevel(benchmark::State& state) {
  LevelWorld bench;
  const std::string name = LargestLevel();
  auto document = bench.bundles.ReadTemplate("poly", name);
  if (!document) {
    state.SkipWithError("no picture template found; build the bundles first");
    return;
  }
  const std::shared_ptr<const Template> level = Template::FromJson(name, *document);
  int pieces = 0;
  for (auto _ : state) {
    GameObject* root = level->Instantiate(bench.world);
    PolyMeshBreakable* picture = root->GetComponentInChildren<PolyMeshBreakable>();
    while (picture && !picture->HasStarted()) bench.world.Frame(0.02);
    pieces = picture ? picture->TotalPieces : 0;
    state.PauseTiming();
    bench.world.DestroyImmediate(root);
    state.ResumeTiming();
  }
  state.SetLabel(name);
  state.counters["pieces"] = pieces;
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DestroyPolygon(benchmark::State& state) {
  LevelWorld bench;
  GameObject* root = bench.world.CreateObject("Pieces");
  auto* picture = root->AddComponent<PolyMeshBreakable>();
  constexpr int kPieces = 8000;
  for (int i = 0; i < kPieces; ++i) {
    GameObject* object = bench.world.CreateUnderConstruction("Piece", &root->GetTransform());
    object->GetTransform().SetLocalPosition(Vec3(static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f, 0));
    auto* collider = object->AddComponent<PolygonCollider2D>();
    collider->IsTrigger = true;
    collider->Points = {{0, 0}, {0.1f, 0}, {0, 0.1f}};
    object->AddComponent<MeshFilter>();
    object->AddComponent<MeshRenderer>()->SetEnabled(false);
    auto* piece = object->AddComponent<PolyPiece>();
    piece->PieceIndex = i;
    piece->PolygonVertices = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}};
    piece->PolygonColor = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    bench.world.FinishConstruction(*object);
    picture->Pieces.push_back(piece);
  }
  bench.world.Frame(0.02);
  int64_t reports = 0;
  auto listener = picture->OnLevelProgressEvent.Connect([&reports](float, int32_t) { ++reports; });
  int next = 0;
  int64_t counted = 0;
  for (auto _ : state) {
    if (next == kPieces) {
      state.PauseTiming();
      picture->Restart();
      next = 0;
      state.ResumeTiming();
    }
    const int64_t before = pigmenta::bench::Allocations();
    picture->Pieces[next++]->DestroyPolygon();
    counted += pigmenta::bench::Allocations() - before;
  }
  state.counters["allocs/break"] =
      benchmark::Counter(static_cast<double>(counted) / static_cast<double>(state.iterations()));
  state.counters["reports"] = static_cast<double>(reports);
}
BENCHMARK(BM_DestroyPolygon);

}  // namespace

BENCHMARK_MAIN();
