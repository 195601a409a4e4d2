#pragma once
// The PhysicsSystem's bookkeeping for each collider and body, indexed by the slot the
// component holds.

#include <cstdint>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/detail/ColliderId.h"
#include "engine/physics/detail/Pose2D.h"

namespace pigmenta {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace pigmenta

namespace pigmenta::detail {

/// Where a collider's shapes live.
enum class Placement : uint8_t {
  None,      // out of the world: disabled, no area yet, or its body is not simulated
  Fixtures,  // fixtures on a Box2D body (its own body, or the shared static body)
  Tree,      // a static trigger: parts in the StaticTriggerIndex
};

/// What every query reads for a collider: kept apart and small so a query over thousands
/// of pieces touches little memory.
struct ColliderState {
  uint32_t generation = 0;
  uint8_t layer = 0;
  bool on = false;  // enabled and active; the O(1) "collider off" flag
  // A static trigger already tested against the others in the current step (set while the
  // step's tests run, cleared after them): its pairs with the rest are settled.
  bool tested = false;
};

/// Room a static trigger's pair list gets when it enters the tree: a piece rarely sits
/// under more damage areas at once than this.
inline constexpr size_t kTreeOverlapReserve = 4;

struct ColliderRecord {
  Collider2D* collider = nullptr;  // null while the slot is free
  uint32_t body = kNone;           // slot of the Rigidbody2D it is attached to
  uint32_t bodyIndex = kNone;      // its position in that body's collider list
  uint32_t moving = kNone;         // its position in the moving list while on a moving body
  Placement placement = Placement::None;
  bool queued = false;        // in the rebuild queue
  bool shapeChanged = false;  // a field changed since the shapes were built
  bool builtTrigger = false;
  bool inTreeCount = false;   // counted in PhysicsSystem::treeLayerCounts_ (on and in the tree)
  bool treeTest = false;      // in the list of static triggers to test at the next step
  uint64_t builtStamp = 0;   // transform stamp the shapes were built at
  uint64_t bodyEpoch = 0;    // PhysicsSystem::bodyEpoch_ when its body was looked up
  Pose2D builtFrame;         // frame the shapes were built in
  b2Body* builtOn = nullptr; // body holding its fixtures
  std::vector<b2Fixture*> fixtures;
  std::vector<uint32_t> parts;         // StaticTriggerIndex parts
  // Moving: the static triggers it overlapped at the last step. Static trigger: the other
  // static triggers it overlaps, kept on both sides of each pair.
  std::vector<ColliderId> overlaps;
  std::vector<ColliderId> hits;        // scratch of the current step's query
};

struct BodyRecord {
  Rigidbody2D* rigidbody = nullptr;  // null while the slot is free
  b2Body* body = nullptr;            // null while not simulated
  const Transform* transform = nullptr;
  uint64_t stamp = 0;                // transform stamp last synced with the body
  uint32_t active = kNone;           // position in the active body list
  b2Transform lastXf{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};  // pose last written or read
  b2Vec2 velocityBefore{0.0f, 0.0f};  // velocities before the step, for relative velocity
  float angularBefore = 0.0f;
  std::vector<uint32_t> colliders;  // slots of the colliders attached to it
};

// Box2D 2.4.1 has no const user data accessors; reading them changes nothing.
/// The collider slot a fixture belongs to (its user data holds slot + 1).
inline uint32_t FixtureSlot(const b2Fixture& fixture) {
  return static_cast<uint32_t>(const_cast<b2Fixture&>(fixture).GetUserData().pointer - 1);
}
/// The body slot + 1 a Box2D body belongs to; 0 for the shared static body.
inline uintptr_t BodyId(const b2Body& body) { return const_cast<b2Body&>(body).GetUserData().pointer; }

/// Box2D 2.4 leaves a dynamic body without (sized) fixtures massless, and a massless body
/// ignores gravity and never moves: give it the unit mass a body starts with.
inline void EnsureMass(b2Body& body) {
  if (body.GetType() != b2_dynamicBody || body.GetMass() > 0.0f) return;
  b2MassData unit;
  unit.mass = 1.0f;
  unit.center.SetZero();
  unit.I = 0.0f;
  body.SetMassData(&unit);
}

/// Where a collider slot's watch is: its position in the watch list while on, and the cell
/// its transform holds in the table of watched stamps from its first switch-on until the
/// slot is released (kNone for neither).
struct SlotWatch {
  uint32_t index = kNone;
  uint32_t cell = kNone;
};

/// A transform physics follows, with the stamp it last saw; `cell` is its cell in the
/// table of watched stamps (Transform::WatchedStamps).
struct Watch {
  Transform* transform = nullptr;
  uint64_t stamp = 0;
  uint32_t slot = 0;
  uint32_t cell = 0;
};

}  // namespace pigmenta::detail
