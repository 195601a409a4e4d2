// Where a collider's shapes go: fixtures on its body (or the shared static body) when it is
// solid or moves, parts of the static trigger index when it is a static trigger. A rebuild
// that would change nothing (a body's own collider after the body moved it) stops early.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

using detail::kNone;
using detail::Placement;

// Walks from the collider's own object to the root and takes the first Rigidbody2D. It doesn't ask
// whether that body is simulated; Rebuild checks that afterwards.
Rigidbody2D* PhysicsSystem::FindBody(const Collider2D& collider) const {
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    if (auto* body = t->GetGameObject().GetComponent<Rigidbody2D>()) return body;
  }
  return nullptr;
}

// Brings one queued collider in line with its body, transform and trigger flag. The body link and
// the built stamps are recorded before any early return, because EnableCollider compares them
// later to decide whether a collider switched back on needs a rebuild at all.
void PhysicsSystem::Rebuild(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  Collider2D& collider = *record.collider;
  Rigidbody2D* rigidbody = FindBody(collider);
  const uint32_t bodySlot = rigidbody ? rigidbody->PhysicsSlot() : kNone;
  AttachToBody(slot, bodySlot);
  collider.SetAttachedRigidbody(rigidbody);
  record.bodyEpoch = bodyEpoch_;
  record.builtStamp = collider.GetTransform().ChangeStamp();
  record.builtTrigger = collider.IsTrigger;
  // Cleared here but kept in a local: a changed outline must get past the early returns below even
  // when the pose is the same.
  const bool shapeChanged = std::exchange(record.shapeChanged, false);

  detail::Pose2D pose;
  if (!detail::PoseOf(collider.GetTransform(), pose)) {
    LogError("{0} has a non-finite transform; its collider leaves the physics world", collider.GetGameObject().Name());
    ClearPlacement(slot);
    return;
  }
  // The slot test comes first because kNone is no index into bodies_. When the body is enabled
  // later, EnableBody queues the colliders below it again.
  if (rigidbody && (bodySlot == kNone || !bodies_[bodySlot].body)) {
    ClearPlacement(slot);  // its body is not simulated: neither is it
    return;
  }
  const bool moving = rigidbody && rigidbody->BodyType != RigidbodyType2D::Static;
  if (!moving && collider.IsTrigger) {
    // For tree parts builtFrame is a world pose, for fixtures it is relative to the body, so the
    // placement must match before the two are compared.
    if (record.placement == Placement::Tree && !shapeChanged && detail::NearlySame(pose, record.builtFrame)) return;
    if (record.placement == Placement::Fixtures) {
      CarryIntoTree(slot, pose);
    } else {
      PlaceInTree(slot, pose);
    }
    return;
  }
  b2Body& target = rigidbody ? *bodies_[bodySlot].body : *sharedStatic_;
  detail::Pose2D frame;
  // The collider's pose as seen from the body. With no turn, a body at (10, 0) and a collider at
  // (12, 0) give (2, 0); after both move by 5 it is still (2, 0), so the test below finds nothing
  // to rebuild.
  frame.xf = b2MulT(target.GetTransform(), pose.xf);
  frame.scale = pose.scale;
  if (record.placement == Placement::Fixtures && record.builtOn == &target && !shapeChanged &&
      detail::NearlySame(frame, record.builtFrame)) {
    SetMoving(slot, moving);
    return;
  }
  if (record.placement == Placement::Tree && moving) {
    CarryOutOfTree(slot, target, frame);
    return;
  }
  // PlaceFixtures clears only old fixtures, so without this a trigger that became a static solid
  // would keep its parts in the index too.
  if (record.placement == Placement::Tree) ClearParts(slot);
  PlaceFixtures(slot, target, frame, moving);
}

// Builds the shapes in world space and matches them to the existing parts by position in the list.
// Going from three shapes to two updates the first two parts and removes the third.
void PhysicsSystem::PlaceInTree(uint32_t slot, const detail::Pose2D& pose) {
  detail::ColliderRecord& record = colliders_[slot];
  shapeScratch_.clear();
  record.collider->BuildShapes(ShapeFrame{pose.xf, pose.scale}, shapeScratch_);
  // Reuse parts in place: a resize or a move keeps the tree leaves.
  for (size_t i = 0; i < shapeScratch_.size(); ++i) {
    if (i < record.parts.size()) {
      triggers_.Update(record.parts[i], shapeScratch_[i]);
    } else {
      record.parts.push_back(triggers_.Add(slot, shapeScratch_[i]));
    }
  }
  while (record.parts.size() > shapeScratch_.size()) {
    triggers_.Remove(record.parts.back());
    record.parts.pop_back();
  }
  record.builtFrame = pose;
  // The pair lists get their room now, when the picture is built: a hit that links a piece
  // to its damage area must not allocate.
  if (record.overlaps.capacity() == 0) record.overlaps.reserve(detail::kTreeOverlapReserve);
  if (record.parts.empty()) {
    ForgetStaticOverlaps(slot);  // shrunk to nothing: out of the world until it grows
  } else {
    RequestTreeTest(slot);
  }
  record.placement = record.parts.empty() ? Placement::None : Placement::Tree;
  UpdateTreeCount(slot);
}

// Replaces the collider's fixtures on `body`; `frame` is relative to that body. With no shapes the
// placement becomes None and the collider also leaves the moving list.
void PhysicsSystem::PlaceFixtures(uint32_t slot, b2Body& body, const detail::Pose2D& frame, bool moving) {
  PG_ASSERT(!world_.IsLocked());  // never inside Box2D's step
  detail::ColliderRecord& record = colliders_[slot];
  const Collider2D& collider = *record.collider;
  ClearFixtures(record);
  shapeScratch_.clear();
  collider.BuildShapes(ShapeFrame{frame.xf, frame.scale}, shapeScratch_);
  for (const ColliderShape& shape : shapeScratch_) {
    b2FixtureDef def;
    // CreateFixture clones the shape, so the pointer into the scratch list has to last only for
    // that call.
    def.shape = &AsShape(shape);
    def.density = 1.0f;
    def.friction = collider.Friction;
    def.restitution = collider.Bounciness;
    def.isSensor = collider.IsTrigger;
    // One above the slot, so that slot 0 differs from the 0 that means no user data.
    def.userData.pointer = slot + 1;
    record.fixtures.push_back(body.CreateFixture(&def));
  }
  detail::EnsureMass(body);
  record.builtOn = record.fixtures.empty() ? nullptr : &body;
  record.builtFrame = frame;
  record.placement = record.fixtures.empty() ? Placement::None : Placement::Fixtures;
  // A sleeping body would never update the new fixtures' contacts.
  if (!record.fixtures.empty() && body.GetType() != b2_staticBody) body.SetAwake(true);
  SetMoving(slot, moving && record.placement == Placement::Fixtures);
}

// Needs builtOn to be a live body, which is why DestroyBox2DBody clears its colliders' placements
// before it destroys the body. The placement field is left for the caller to set.
void PhysicsSystem::ClearFixtures(detail::ColliderRecord& record) {
  PG_ASSERT(record.fixtures.empty() || !world_.IsLocked());
  for (b2Fixture* fixture : record.fixtures) record.builtOn->DestroyFixture(fixture);
  if (record.builtOn) detail::EnsureMass(*record.builtOn);
  record.fixtures.clear();
  record.builtOn = nullptr;
}

void PhysicsSystem::ClearParts(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  if (record.parts.empty()) return;
  ForgetStaticOverlaps(slot);
  for (uint32_t part : record.parts) triggers_.Remove(part);
  record.parts.clear();
  // The flag falls together with the count, so a slot is not counted out twice.
  if (record.inTreeCount) {
    record.inTreeCount = false;
    CountTreeLayer(states_[slot].layer, -1);
  }
}

// Works from any placement, since each helper does nothing for what the collider doesn't have.
void PhysicsSystem::ClearPlacement(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  ClearFixtures(record);
  ClearParts(slot);
  SetMoving(slot, false);
  record.placement = Placement::None;
}

// Keeps moving_ dense: record.moving is the slot's index there, or kNone when it isn't listed.
void PhysicsSystem::SetMoving(uint32_t slot, bool moving) {
  detail::ColliderRecord& record = colliders_[slot];
  if (moving == (record.moving != kNone)) return;
  if (moving) {
    record.moving = static_cast<uint32_t>(moving_.size());
    moving_.push_back(slot);
    return;
  }
  // The last entry fills the gap: removing slot 4 from [4, 7, 9] gives [9, 7], and slot 9 now has
  // index 0. If the slot is itself the last, these lines rewrite its own index, so kNone must be
  // set after them.
  moving_[record.moving] = moving_.back();
  colliders_[moving_[record.moving]].moving = record.moving;
  moving_.pop_back();
  record.moving = kNone;
  record.overlaps.clear();
}

// Moves the slot from one body's collider list to another's, with kNone for no body. It reorders
// the old list as it goes, so a caller looping over that list needs a copy, as ReleaseBody makes.
void PhysicsSystem::AttachToBody(uint32_t slot, uint32_t bodySlot) {
  detail::ColliderRecord& record = colliders_[slot];
  if (record.body == bodySlot) return;
  if (record.body != kNone) {
    std::vector<uint32_t>& list = bodies_[record.body].colliders;
    list[record.bodyIndex] = list.back();
    colliders_[list[record.bodyIndex]].bodyIndex = record.bodyIndex;
    list.pop_back();
  }
  record.body = bodySlot;
  record.bodyIndex = kNone;
  if (bodySlot != kNone) {
    record.bodyIndex = static_cast<uint32_t>(bodies_[bodySlot].colliders.size());
    bodies_[bodySlot].colliders.push_back(slot);
  }
}

}  // namespace pigmenta
