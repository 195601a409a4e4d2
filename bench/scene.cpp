// Frame cost of the scene runtime: idle objects and resuming routines.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace pigmenta {
namespace {

struct Idle : Component {
  PG_COMPONENT(Idle)
};

struct Ticking : Component {
  PG_COMPONENT(Ticking)
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Looper : Component {
  PG_COMPONENT(Looper)
  int resumes = 0;
  Routine Loop() {
    while (true) {
      ++resumes;
      co_await NextFrame();
    }
  }
};

// 10 000 objects that only exist: a frame must not walk them.
void BM_FrameWithIdleObjects(benchmark::State& state) {
  World world;
  const auto count = static_cast<int>(state.range(0));
  GameObject* root = world.CreateObject("root");
  for (int i = 0; i < count; ++i) world.CreateObject("o", &root->GetTransform())->AddComponent<Idle>();
  world.Frame(0.02);
  for (auto _ : state) world.Frame(0.02);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(10000);

// The same number of objects, each with an Update hook.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("o")->AddComponent<Ticking>();
  world.Frame(0.02);
  for (auto _ : state) world.Frame(0.02);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000);

// 1 000 routines each resumed once per frame.
void BM_ResumeRoutines(benchmark::State& state) {
  World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* looper = world.CreateObject("r")->AddComponent<Looper>();
    looper->StartRoutine(looper->Loop());
  }
  for (auto _ : state) world.Frame(0.02);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeRoutines)->Arg(1000);

}  // namespace
}  // namespace pigmenta

BENCHMARK_MAIN();
