// trigger_workload PIECES AREAS FRAMES [--floor] [--allocations]
//
// Runs the trigger workload (workload/TriggerWorkload.h) through the engine and the game's
// components, or with --floor on bare Box2D, and prints one line:
//   pigmenta pieces=P areas=A frames=F hits=H total_ms=T per_frame_us=U
// (starting "box2d-floor" with --floor). --allocations adds, on stderr, the heap allocations
// of the steps after the first wave. A plain program rather than a Google Benchmark one, so a
// run is one pass that scripts can compare line by line; trigger_workload_gbench wraps the
// same workload for regular benchmark runs.

#include <charconv>
#include <cstdio>
#include <string_view>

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
  int counts = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--floor") {
      floor = true;
    } else if (arg == "--allocations") {
      allocations = true;
    } else if (counts < 3) {
      int* targets[] = {&size.pieces, &size.areas, &size.frames};
      ok = ok && ParseCount(argv[i], *targets[counts++]);
    } else {
      ok = false;
    }
  }
  if (!ok || counts != 3) {
    std::fprintf(stderr, "usage: %s PIECES AREAS FRAMES [--floor] [--allocations]  (counts of 0 or more)\n", argv[0]);
    return 2;
  }
  const WorkloadResult result = floor ? RunFloor(size, &pigmenta::bench::allocationCount) : RunGame(size, &pigmenta::bench::allocationCount);
  std::printf("%s\n", FormatLine(floor ? "box2d-floor" : "pigmenta", size, result).c_str());
  if (allocations && result.allocationsAfterWarmUp >= 0) {
    std::fprintf(stderr, "allocations after the first wave: %ld for %ld hits\n",
                 static_cast<long>(result.allocationsAfterWarmUp), static_cast<long>(result.hitsAfterWarmUp));
  }
  return 0;
}
