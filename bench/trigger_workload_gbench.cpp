// The trigger workload (workload/TriggerWorkload.h) as Google Benchmarks: one iteration is
// one fixed step, through the game or on bare Box2D, for 500, 2000 and 8000 pieces, idle and
// with waves of 20 areas. The picture is made whole again (untimed) every 600 steps, so the
// steps keep finding pieces to break.

#include <benchmark/benchmark.h>

#include "FloorWorkload.h"
#include "GameWorkload.h"
#include "level/PolyPiece.h"

namespace pigmenta::workload {
namespace {

constexpr int kStepsPerRound = 600;

template <typename Workload>
void StepWorkload(benchmark::State& state) {
  Workload workload(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int64_t hits = 0;
  for (auto _ : state) {
    workload.Step();
    if (workload.Steps() % kStepsPerRound == 0) {
      state.PauseTiming();
      hits += workload.Hits();
      workload.Restart();
      state.ResumeTiming();
    }
  }
  hits += workload.Hits();
  state.counters["hits_per_step"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

void Sizes(benchmark::internal::Benchmark* bench) {
  for (const int pieces : {500, 2000, 8000}) {
    for (const int areas : {0, 20}) bench->Args({pieces, areas});
  }
  bench->ArgNames({"pieces", "areas"})->Unit(benchmark::kMicrosecond);
}

void BM_GameStep(benchmark::State& state) { StepWorkload<GameWorkload>(state); }
void BM_FloorStep(benchmark::State& state) { StepWorkload<FloorWorkload>(state); }
BENCHMARK(BM_GameStep)->Apply(Sizes);
BENCHMARK(BM_FloorStep)->Apply(Sizes);

// Switching one whole piece of an 8000-piece picture off, as a hit does (collider off,
// renderer on); every piece is made whole again, untimed, once all are off.
void BM_SwitchPieceOff(benchmark::State& state) {
  GameWorkload workload(8000, 0);
  const std::vector<PolyPiece*>& pieces = workload.Pieces();
  size_t next = 0;
  for (auto _ : state) {
    pieces[next]->OnOff(false);
    if (++next == pieces.size()) {
      state.PauseTiming();
      workload.Restart();
      next = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SwitchPieceOff)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pigmenta::workload

BENCHMARK_MAIN();
