// Cost of the tween update: N running tweens (or sequences) advanced by one frame. The
// figure per iteration is the time one frame spends on them (the World's frame around it
// has no components, so it adds next to nothing).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace pigmenta;

constexpr double kFrame = 1.0 / 60.0;

struct TweenScene {
  explicit TweenScene(int objects) : tweens(world.AddSystem(std::make_unique<TweenSystem>(world))) {
    for (int i = 0; i < objects; ++i) targets.push_back(world.CreateObject("Piece"));
  }
  World world;
  TweenSystem& tweens;
  std::vector<GameObject*> targets;
};

// Endless yoyo scale tweens, the common "pulse" of UI and pieces.
void BM_AdvanceTweens(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  for (GameObject* target : scene.targets) {
    TweenScale(target, 1.2f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  scene.world.Frame(kFrame);  // past the frame they were made in
  for (auto _ : state) scene.world.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceTweens)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Tweens with delays, punches and callbacks mixed, as a busy screen has them.
void BM_AdvanceMixedTweens(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  int updates = 0;
  for (size_t i = 0; i < scene.targets.size(); ++i) {
    GameObject* target = scene.targets[i];
    switch (i % 3) {
      case 0:
        TweenLocalMoveY(target, 3.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&updates] { ++updates; });
        break;
      case 1:
        TweenPunchScale(target, Vec3(0.2f), 0.5f, 10, 1.0f).SetLoops(-1);
        break;
      default:
        TweenLocalRotateZ(target, 360.0f, 2.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
        break;
    }
  }
  scene.world.Frame(kFrame);
  for (auto _ : state) scene.world.Frame(kFrame);
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceMixedTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Endless four-step sequences with a callback, like the tutorial hand's gesture.
void BM_AdvanceSequences(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  int passes = 0;
  for (GameObject* target : scene.targets) {
    Sequence seq = CreateSequence(target);
    seq.Append(TweenScale(target, Vec3(0.8f, 0.8f, 1.0f), 0.3f))
        .Append(TweenMoveY(target, -3.0f, 1.0f))
        .Append(TweenScale(target, Vec3(1.0f), 0.3f))
        .Append(TweenMoveY(target, 0.0f, 1.0f))
        .AppendCallback([&passes] { ++passes; })
        .SetLoops(-1);
  }
  scene.world.Frame(kFrame);
  for (auto _ : state) scene.world.Frame(kFrame);
  benchmark::DoNotOptimize(passes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making N tweens and their first update (where they claim their properties).
void BM_CreateTweens(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (GameObject* target : scene.targets) TweenScale(target, 2.0f, 0.4f).SetEase(Ease::OutBack);
    scene.world.Frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The World's frame alone with the same objects, to subtract.
void BM_EmptyFrame(benchmark::State& state) {
  TweenScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.world.Frame(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
