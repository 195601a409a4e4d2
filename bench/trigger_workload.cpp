// trigger_workload PIECES AREAS FRAMES [--floor] [--allocations] [--repeat N]
//
// Runs the trigger workload (workload/TriggerWorkload.h) through the engine and the game's
// components, or with --floor on bare Box2D, and prints one line:
//   pigmenta pieces=P areas=A frames=F hits=H total_ms=T per_frame_us=U
// (starting "box2d-floor" with --floor). --allocations adds, on stderr, the heap allocations
// of the steps after the first wave. A plain program rather than a Google Benchmark one, so a
// run is one pass that scripts can compare line by line; trigger_workload_gbench wraps the
// same workload for regular benchmark runs.
//
// --repeat N runs the whole workload N times in this process, each time from a freshly built
// scene, and reports the fastest run's time, adding " repeats=N median_us=M" (the median
// run's per-frame time). One run of 600 steps lasts only about 10 ms, so on a shared machine a
// single run's time says as much about the neighbours as about the code; the fastest of
// several is the one they disturbed least. Every repeat must break the same pieces.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "TriggerWorkload.h"

#include "support/AllocationCounter.h"

namespace {
bool ParseCount(const char* text, int& out) {
  const std::string_view view(text);
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
  return error == std::errc() && end == view.data() + view.size() && out >= 0;
}
}  // namespace

int main(int argc, char** argv) {
  using namespace pigmenta::workload;
  WorkloadSize size;
  bool floor = false;
  bool allocations = false;
  int repeats = 1;
  int counts = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--floor") {
      floor = true;
    } else if (arg == "--allocations") {
      allocations = true;
    } else if (arg == "--repeat" && i + 1 < argc) {
      ok = ok && ParseCount(argv[++i], repeats) && repeats > 0;
    } else if (counts < 3) {
      int* targets[] = {&size.pieces, &size.areas, &size.frames};
      ok = ok && ParseCount(argv[i], *targets[counts++]);
    } else {
      ok = false;
    }
  }
  if (!ok || counts != 3) {
    std::fprintf(stderr, "usage: %s PIECES AREAS FRAMES [--floor] [--allocations] [--repeat N]  (counts of 0 or more, N of 1 or more)\n", argv[0]);
    return 2;
  }
  const auto run = [&] { return floor ? RunFloor(size, &pigmenta::bench::allocationCount) : RunGame(size, &pigmenta::bench::allocationCount); };
  WorkloadResult result = run();
  std::vector<double> totals{result.totalMs};
  for (int i = 1; i < repeats; ++i) {
    WorkloadResult again = run();
    if (again.broken != result.broken) {
      std::fprintf(stderr, "%s: repeat %d broke other pieces than the first run\n", argv[0], i + 1);
      return 1;
    }
    totals.push_back(again.totalMs);
    if (again.totalMs < result.totalMs) result = std::move(again);
  }
  std::string line = FormatLine(floor ? "box2d-floor" : "pigmenta", size, result);
  if (repeats > 1) {
    std::sort(totals.begin(), totals.end());
    const size_t half = totals.size() / 2;
    const double medianMs = totals.size() % 2 ? totals[half] : (totals[half - 1] + totals[half]) / 2.0;
    line += fmt::format(" repeats={} median_us={:.3f}", repeats, medianMs * 1000.0 / std::max(1, size.frames));
  }
  std::printf("%s\n", line.c_str());
  if (allocations && result.allocationsAfterWarmUp >= 0) {
    std::fprintf(stderr, "allocations after the first wave: %ld for %ld hits\n",
                 static_cast<long>(result.allocationsAfterWarmUp), static_cast<long>(result.hitsAfterWarmUp));
  }
  return 0;
}
