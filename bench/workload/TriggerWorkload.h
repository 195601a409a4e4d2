#pragma once
// The trigger workload: the hit path of a picture measured on one fixed scene, once through
// the engine and the game's components (GameWorkload) and once on bare Box2D done the
// cheapest way (FloorWorkload), so the two can be compared step for step.
//
// The scene: `pieces` one-triangle pieces, two per 0.25 m square cell, on a grid about 1.6
// times wider than tall; every 30 fixed steps (from step 1) a wave of `areas` one-time damage
// areas of radius 1 m at uniformly random points of the grid (a Random seeded with 7), each
// alive for three steps. Steps are 0.02 s, run back to back, without rendering.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace pigmenta::workload {

/// The size of one run.
struct WorkloadSize {
  int pieces = 0;
  int areas = 0;
  int frames = 0;
};

/// Where the pieces lie and where the damage areas fall; shared by both runs so they meet
/// the same geometry.
class WorkloadLayout {
 public:
  static constexpr float kCell = 0.25f;        // metres, side of one square cell
  static constexpr float kAreaRadius = 1.0f;   // metres
  static constexpr int kWavePeriod = 30;       // fixed steps between two waves
  static constexpr int kAreaSteps = 3;         // fixed steps an area takes part in
  static constexpr uint64_t kSeed = 7;

  /// Negative counts are taken as 0.
  WorkloadLayout(int pieces, int areas);

  int Pieces() const { return pieces_; }
  int Areas() const { return areas_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  /// The grid's size in metres; its lower left corner is the origin.
  Vec2 Extent() const { return {kCell * static_cast<float>(columns_), kCell * static_cast<float>(rows_)}; }

  /// Lower left corner of the cell holding piece `index` (world metres).
  Vec2 CellOrigin(int index) const;
  /// The triangle of piece `index` relative to its cell's corner, counter-clockwise: even
  /// pieces take the lower left half of the cell, odd ones the upper right.
  std::array<Vec2, 3> Triangle(int index) const;

  /// True when a wave of areas starts at the 1-based fixed step `step`.
  static bool WaveStarts(int step) { return (step - 1) % kWavePeriod == 0; }
  /// The centres of the next wave, drawn from the layout's generator (both runs draw the
  /// same sequence when they start from a fresh layout).
  void NextWave(std::vector<Vec2>& centres);

 private:
  int pieces_ = 0;
  int areas_ = 0;
  int columns_ = 1;
  int rows_ = 0;
  Random rng_;
};

/// What one run reports.
struct WorkloadResult {
  int64_t hits = 0;        // pieces broken
  double totalMs = 0.0;    // wall time of the fixed steps only (set-up excluded)
  double PerFrameUs(int frames) const { return frames > 0 ? totalMs * 1000.0 / frames : 0.0; }
  std::vector<uint8_t> broken;  // 1 for each broken piece, by piece index
  // Heap allocations during the steps after the first wave (only when counted).
  int64_t allocationsAfterWarmUp = -1;
  int64_t hitsAfterWarmUp = 0;
};

/// The line the trigger_workload program prints: "<label> pieces=P areas=A frames=F hits=H
/// total_ms=T per_frame_us=U".
std::string FormatLine(const char* label, const WorkloadSize& size, const WorkloadResult& result);

/// Runs the whole workload through the engine and the game's components. `allocations`, when
/// given, is a counter of heap allocations the caller keeps (a replaced operator new).
WorkloadResult RunGame(const WorkloadSize& size, const std::atomic<long>* allocations = nullptr);
/// Runs the whole workload on bare Box2D.
WorkloadResult RunFloor(const WorkloadSize& size, const std::atomic<long>* allocations = nullptr);

}  // namespace pigmenta::workload
