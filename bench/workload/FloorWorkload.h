#pragma once
// FloorWorkload: the trigger workload on bare Box2D 2.4.1, done the cheapest way: one static
// body holds every triangle, each live area finds its pieces with b2World::QueryAABB plus
// b2TestOverlap, and a broken piece is switched off by a flag. What the engine may cost on
// top of this is the measure of its overhead.

#include <memory>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_world.h>

#include "TriggerWorkload.h"

namespace pigmenta::workload {

class FloorWorkload {
 public:
  /// Builds the world and runs one set-up step (Box2D pairs the new fixtures).
  FloorWorkload(int pieces, int areas);
  FloorWorkload(const FloorWorkload&) = delete;
  FloorWorkload& operator=(const FloorWorkload&) = delete;

  /// One fixed step of 0.02 s; a wave of areas starts first when one is due.
  void Step();
  int Steps() const { return step_; }
  int64_t Hits() const { return hits_; }
  const std::vector<uint8_t>& Broken() const { return broken_; }
  /// Makes every piece whole again; the waves go on with the same generator.
  void Restart();

 private:
  struct Area {
    b2CircleShape circle;
    int stepsLeft = 0;
  };
  void Query(const b2CircleShape& circle);

  WorkloadLayout layout_;
  b2World world_;
  b2Body* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<uint8_t> broken_;
  std::vector<Area> areas_;
  std::vector<Vec2> centres_;
  int64_t hits_ = 0;
  int step_ = 0;
};

}  // namespace pigmenta::workload
