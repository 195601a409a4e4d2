#pragma once
// GameWorkload: the trigger workload's scene built from the engine and the game's own parts:
// each piece its own object (PolyPiece, trigger PolygonCollider2D, MeshFilter, MeshRenderer)
// under one PolyMeshBreakable with a progress listener, and the damage areas taken from the
// "GO_Damage" pool of TheObjectPool, built from the shipped template.

#include <memory>
#include <vector>

#include "TriggerWorkload.h"
#include "engine/core/Event.h"
#include "engine/scene/World.h"

namespace pigmenta {
class PolyMeshBreakable;
class PolyPiece;
}  // namespace pigmenta

namespace pigmenta::workload {

class GameWorkload {
 public:
  /// Builds the scene and runs one set-up frame (the pieces join the physics world and the
  /// picture starts); the workload's steps come after it.
  GameWorkload(int pieces, int areas);
  GameWorkload(const GameWorkload&) = delete;
  GameWorkload& operator=(const GameWorkload&) = delete;

  /// One frame of 0.02 s (exactly one fixed step); a wave of areas is taken out first when
  /// one is due.
  void Step();
  /// Fixed steps run so far (the set-up frame not counted).
  int Steps() const { return step_; }
  /// Pieces broken since the start (or the last Restart).
  int64_t Hits() const;
  /// 1 for each broken piece, by piece index.
  std::vector<uint8_t> Broken() const;
  /// Progress reports the picture raised.
  int ProgressReports() const { return progressReports_; }
  /// Makes every piece whole again; the waves go on with the same generator.
  void Restart();

  /// The pieces, by piece index.
  const std::vector<PolyPiece*>& Pieces() const { return pieces_; }
  World& GetWorld() { return world_; }

 private:
  void SpawnWave();

  WorkloadLayout layout_;
  World world_;
  PolyMeshBreakable* picture_ = nullptr;
  std::vector<PolyPiece*> pieces_;
  std::vector<Vec2> centres_;
  Connection progress_;
  int progressReports_ = 0;
  int step_ = 0;
};

}  // namespace pigmenta::workload
