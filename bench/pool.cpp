// The object pool during play: one hand-out and one return of a pooled object, against the
// bare activation cycle the engine itself costs, and the REUSE walk over a full pool.
// Each reports the heap allocations of one cycle once the pool is warm ("allocs/cycle"):
// whatever the hand-out costs beyond the baseline's activation and the transform's marking
// of a moved subtree is the pool's own.

#include <benchmark/benchmark.h>


#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "services/PoolExtensionMethods.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

#include "support/AllocationCounter.h"

namespace {

using namespace pigmenta;
using Resize = Pool::ResizePolicy;

constexpr int kPoolSize = 64;

// A world with a pool manager over one template, as the game scene sets it up.
struct PoolBench {
  explicit PoolBench(const char* root, Resize resize) {
    SetConsoleLogLevel(LogLevel::Error);
    RegisterComponent<Rigidbody2D>();
    world.AddSystem(std::make_unique<PhysicsSystem>());
    auto& library = world.Services().Add(std::make_unique<TemplateLibrary>());
    library.AddJsonText("Item", std::string(R"({"format": "pigmenta-template", "version": 1, "root": )") + root + "}");
    GameObject* object = world.CreateUnderConstruction("TheObjectPool");
    object->AddComponent<TheObjectPool>()->Pools = {{"Item", "Item", kPoolSize, resize}};
    world.FinishConstruction(*object);
  }
  World world;
};

constexpr const char* kEffect = R"({"name": "Effect", "components": [{"type": "PoolObject"}],
    "children": [{"name": "Glow"}, {"name": "Sparks"}]})";
constexpr const char* kShell = R"({"name": "Shell", "components": [{"type": "PoolObject"}, {"type": "Rigidbody2D"}]})";

void ReportAllocations(benchmark::State& state, int64_t before) {
  state.counters["allocs/cycle"] = benchmark::Counter(
      static_cast<double>(pigmenta::bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

// Get then CustomDestroy, the way level code uses an effect.
void HandOutAndReturn(benchmark::State& state, const char* root) {
  PoolBench bench(root, Resize::LIMIT);
  Vec3 place(0.0f);
  for (int warm = 0; warm < 2 * kPoolSize; ++warm) ExtensionMethods::CustomDestroy(TheObjectPool::Get("Item"));
  const int64_t before = pigmenta::bench::Allocations();
  for (auto _ : state) {
    place.x += 0.001f;
    GameObject* object = TheObjectPool::Get("Item", place, Quat(1, 0, 0, 0));
    benchmark::DoNotOptimize(object);
    ExtensionMethods::CustomDestroy(object);
  }
  ReportAllocations(state, before);
}
void BM_HandOutAndReturnEffect(benchmark::State& state) { HandOutAndReturn(state, kEffect); }
BENCHMARK(BM_HandOutAndReturnEffect);
void BM_HandOutAndReturnShell(benchmark::State& state) { HandOutAndReturn(state, kShell); }
BENCHMARK(BM_HandOutAndReturnShell);

// The engine's share of the cycle above: the same object shown and hidden directly.
void BM_ActivationCycleBaseline(benchmark::State& state) {
  PoolBench bench(kEffect, Resize::LIMIT);
  GameObject* object = TheObjectPool::Get("Item");
  object->SetActive(false);
  const int64_t before = pigmenta::bench::Allocations();
  for (auto _ : state) {
    object->SetActive(true);
    object->SetActive(false);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_ActivationCycleBaseline);

// A full REUSE pool: every hand-out walks the slots and takes one back first.
void BM_ReuseFromAFullPool(benchmark::State& state) {
  PoolBench bench(kEffect, Resize::REUSE);
  bench.world.Frame(0.1);  // time 0 is never reused
  for (int i = 0; i < kPoolSize; ++i) TheObjectPool::Get("Item");
  const int64_t before = pigmenta::bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(TheObjectPool::Get("Item"));
  ReportAllocations(state, before);
}
BENCHMARK(BM_ReuseFromAFullPool);

}  // namespace

BENCHMARK_MAIN();
