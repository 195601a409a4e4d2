/*
 * Breaks pieces by overlap queries: the constructor turns the layout's triangles into sensor
 * fixtures, Step starts a due wave, queries each live area and then advances the world, and Query
 * records what was hit. The piece index ties these together, since it is stored in each fixture's
 * user data and used to address broken_.
 */
#include "FloorWorkload.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace pigmenta::workload {
namespace {
// Fixture points and circle centres are both in world coordinates already, so bounds and overlap
// tests need no transform.
const b2Transform kIdentity{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
}

FloorWorkload::FloorWorkload(int pieces, int areas) : layout_(pieces, areas), world_(b2Vec2(0.0f, -9.81f)) {
  b2BodyDef def;
  def.type = b2_staticBody;
  body_ = world_.CreateBody(&def);
  fixtures_.reserve(static_cast<size_t>(layout_.Pieces()));
  for (int i = 0; i < layout_.Pieces(); ++i) {
    const Vec2 origin = layout_.CellOrigin(i);
    const std::array<Vec2, 3> triangle = layout_.Triangle(i);
    b2Vec2 points[3];
    // The shared body stays at the origin, so the cell's offset goes into the points. With two or
    // more columns, piece 3 lies in cell 1 and becomes (0.5, 0), (0.5, 0.25), (0.25, 0.25).
    for (int k = 0; k < 3; ++k) points[k] = b2Vec2(triangle[k].x + origin.x, triangle[k].y + origin.y);
    b2PolygonShape shape;
    shape.Set(points, 3);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = true;
    fixture.userData.pointer = static_cast<uintptr_t>(i);
    fixtures_.push_back(body_->CreateFixture(&fixture));
  }
  broken_.assign(static_cast<size_t>(layout_.Pieces()), 0);
  areas_.reserve(static_cast<size_t>(layout_.Areas()));
  // Box2D's first step looks for pairs among all the new fixtures: set-up work, as the
  // game's set-up frame is, and no part of the workload.
  world_.Step(0.02f, 8, 3);
}

void FloorWorkload::Step() {
  ++step_;
  if (WorkloadLayout::WaveStarts(step_)) {
    layout_.NextWave(centres_);
    for (const Vec2& centre : centres_) {
      Area area;
      area.circle.m_p = b2Vec2(centre.x, centre.y);
      area.circle.m_radius = WorkloadLayout::kAreaRadius;
      area.stepsLeft = WorkloadLayout::kAreaSteps;
      areas_.push_back(area);
    }
  }
  for (Area& area : areas_) {
    Query(area.circle);
    // Counting down after the query gives an area created in step 1 its queries in steps 1, 2 and
    // 3; it is erased at the end of step 3.
    --area.stepsLeft;
  }
  std::erase_if(areas_, [](const Area& area) { return area.stepsLeft <= 0; });
  world_.Step(0.02f, 8, 3);
}

void FloorWorkload::Query(const b2CircleShape& circle) {
  struct Callback final : b2QueryCallback {
    FloorWorkload& self;
    const b2CircleShape& circle;
    Callback(FloorWorkload& s, const b2CircleShape& c) : self(s), circle(c) {}
    bool ReportFixture(b2Fixture* fixture) override {
      const auto index = static_cast<size_t>(fixture->GetUserData().pointer);
      // Broken fixtures stay in the world and are still reported, so this check keeps a piece from
      // counting twice under overlapping areas or in later steps. Returning true continues the
      // query.
      if (self.broken_[index]) return true;
      // QueryAABB compares bounding boxes only, so the exact shapes decide whether the piece is
      // hit.
      if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, kIdentity, kIdentity)) {
        self.broken_[index] = 1;
        ++self.hits_;
      }
      return true;
    }
  } callback(*this, circle);
  b2AABB bounds;
  circle.ComputeAABB(&bounds, kIdentity, 0);
  world_.QueryAABB(&callback, bounds);
}

void FloorWorkload::Restart() {
  std::fill(broken_.begin(), broken_.end(), 0);
  hits_ = 0;
  world_.Step(0.02f, 8, 3);
}

}  // namespace pigmenta::workload
