/*
 * Computes the shared grid and wave positions, then runs either workload through the same timed
 * loop. RunGame and RunFloor build their workload before calling Run, which keeps construction out
 * of the measured time. Run needs only Step, Hits and Broken from a workload, so both are measured
 * by identical code.
 */
#include "TriggerWorkload.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "FloorWorkload.h"
#include "GameWorkload.h"

namespace pigmenta::workload {

WorkloadLayout::WorkloadLayout(int pieces, int areas)
    : pieces_(std::max(0, pieces)), areas_(std::max(0, areas)), rng_(kSeed) {
  // Two pieces share a cell, rounded up: 5 pieces need 3 cells.
  const int cells = (pieces_ + 1) / 2;
  // For 1000 pieces, sqrt(500 * 1.6) is about 28.3, giving 29 columns, and 500 cells then fill 18
  // rows. The minimum of 1 keeps the divisions by columns_ valid when there are no pieces.
  columns_ = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pieces_) / 2.0 * 1.6))));
  rows_ = (cells + columns_ - 1) / columns_;
}

Vec2 WorkloadLayout::CellOrigin(int index) const {
  // Pieces 2k and 2k+1 share cell k, and cells fill row by row. With 29 columns, piece 61 is in
  // cell 30, so column 1, row 1, at (0.25, 0.25).
  const int cell = index / 2;
  return {kCell * static_cast<float>(cell % columns_), kCell * static_cast<float>(cell / columns_)};
}

std::array<Vec2, 3> WorkloadLayout::Triangle(int index) const {
  if (index % 2 == 0) return {Vec2(0.0f, 0.0f), Vec2(kCell, 0.0f), Vec2(0.0f, kCell)};
  return {Vec2(kCell, 0.0f), Vec2(kCell, kCell), Vec2(0.0f, kCell)};
}

void WorkloadLayout::NextWave(std::vector<Vec2>& centres) {
  const Vec2 extent = Extent();
  centres.clear();
  for (int i = 0; i < areas_; ++i) {
    // x is drawn in its own statement because C++ leaves the evaluation order of function
    // arguments open; x before y keeps the sequence fixed.
    const float x = rng_.Range(0.0f, extent.x);
    centres.emplace_back(x, rng_.Range(0.0f, extent.y));
  }
}

std::string FormatLine(const char* label, const WorkloadSize& size, const WorkloadResult& result) {
  return fmt::format("{} pieces={} areas={} frames={} hits={} total_ms={:.3f} per_frame_us={:.3f}", label, size.pieces,
                     size.areas, size.frames, result.hits, result.totalMs, result.PerFrameUs(size.frames));
}

namespace {

// Runs the steps of either workload, timing them and counting the allocations after the
// first wave's areas have gone back (the pools and buffers are warm by then).
template <typename Workload>
WorkloadResult Run(Workload& workload, const WorkloadSize& size, const std::atomic<long>* allocations) {
  constexpr int kWarmSteps = WorkloadLayout::kWavePeriod;
  WorkloadResult result;
  long allocationsAtWarm = 0;
  int64_t hitsAtWarm = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < size.frames; ++frame) {
    // frame counts from 0, so at 30 the first 30 steps are done and the next Step starts the
    // second wave. The snapshot must come before that call.
    if (frame == kWarmSteps && allocations) {
      allocationsAtWarm = allocations->load(std::memory_order_relaxed);
      hitsAtWarm = workload.Hits();
    }
    workload.Step();
  }
  const auto end = std::chrono::steady_clock::now();
  result.totalMs = std::chrono::duration<double, std::milli>(end - start).count();
  result.hits = workload.Hits();
  // Runs of 30 frames or fewer never take the snapshot, so allocationsAfterWarmUp keeps its -1.
  if (allocations && size.frames > kWarmSteps) {
    result.allocationsAfterWarmUp = allocations->load(std::memory_order_relaxed) - allocationsAtWarm;
    result.hitsAfterWarmUp = result.hits - hitsAtWarm;
  }
  const auto& broken = workload.Broken();  // a copy from the game, a view of the floor's flags
  result.broken.assign(broken.begin(), broken.end());
  return result;
}

}  // namespace

WorkloadResult RunGame(const WorkloadSize& size, const std::atomic<long>* allocations) {
  GameWorkload workload(size.pieces, size.areas);
  return Run(workload, size, allocations);
}

WorkloadResult RunFloor(const WorkloadSize& size, const std::atomic<long>* allocations) {
  FloorWorkload workload(size.pieces, size.areas);
  return Run(workload, size, allocations);
}

}  // namespace pigmenta::workload
