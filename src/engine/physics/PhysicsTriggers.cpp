// The reporting half of PhysicsSystem: moving colliders against the static trigger index,
// and Box2D's touching contacts, both turned into queued enters.

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/ContactPoints.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {
// Shapes from the static trigger index are tested under this transform, so their coordinates count
// as world space; fixture shapes need their body's transform instead.
const b2Transform kIdentity{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
}

// Runs before the Box2D step, so fixtures are tested where their bodies stand at the start of the
// step. Pairs are kept on the moving collider's side only.
void PhysicsSystem::QueryStaticTriggers() {
  for (uint32_t slot : moving_) {
    detail::ColliderRecord& record = colliders_[slot];
    // Leaves only layers this collider meets that also hold an enabled static trigger. When none
    // remain the hits stay empty, and the swap below then forgets the old overlaps.
    const uint32_t mask = layers_.Mask(states_[slot].layer) & treeLayerMask_;
    record.hits.clear();
    if (mask != 0) {
      const auto accept = [&](uint32_t other) {
        const detail::ColliderState& state = states_[other];
        return state.on && ((mask >> state.layer) & 1u) != 0;
      };
      const auto onHit = [&](uint32_t other) {
        // The id includes the slot's generation, so an overlap remembered under an earlier
        // generation does not match and counts as new.
        record.hits.push_back(detail::MakeColliderId(other, states_[other].generation));
      };
      for (const b2Fixture* fixture : record.fixtures) {
        triggers_.Query(*fixture->GetShape(), fixture->GetBody()->GetTransform(), accept, onHit);
      }
      // Several fixtures or parts can hit the same collider; sorting lets unique reduce them to
      // one id and gives the walk below its order.
      std::sort(record.hits.begin(), record.hits.end());
      record.hits.erase(std::unique(record.hits.begin(), record.hits.end()), record.hits.end());
    }
    // Enters are the overlaps that were not there at the last step (both lists are sorted).
    auto previous = record.overlaps.begin();
    // With old overlaps {3, 7} and hits {3, 5, 7}, only 5 is queued. An id missing from the hits
    // is dropped silently, so meeting it again is a new enter.
    for (const detail::ColliderId id : record.hits) {
      while (previous != record.overlaps.end() && *previous < id) ++previous;
      if (previous == record.overlaps.end() || *previous != id) QueueTreeEnter(slot, detail::SlotOf(id));
    }
    std::swap(record.hits, record.overlaps);
  }
}

// One object reading contacts on either side settles the answer at once; a plain enter handler is
// only noted, because a later object may still need contacts.
PhysicsSystem::TriggerAudience PhysicsSystem::AudienceOf(uint32_t slot, uint32_t otherSlot) const {
  bool heard = false;
  for (const uint32_t side : {slot, otherSlot}) {
    const detail::ColliderRecord& record = colliders_[side];
    const Rigidbody2D* body = record.body != detail::kNone ? bodies_[record.body].rigidbody : nullptr;
    for (const GameObject* object : {&record.collider->GetGameObject(), body ? &body->GetGameObject() : nullptr}) {
      if (!object) continue;
      if (object->AnyOverrides(Component::kTriggerContacts)) return TriggerAudience::kWithContacts;
      heard = heard || object->AnyOverrides(Component::kTriggerEnter2D);
    }
  }
  return heard ? TriggerAudience::kPairOnly : TriggerAudience::kNobody;
}

void PhysicsSystem::QueueTreeEnter(uint32_t movingSlot, uint32_t staticSlot) {
  const TriggerAudience audience = AudienceOf(movingSlot, staticSlot);
  if (audience == TriggerAudience::kNobody) return;
  const detail::ColliderRecord& moving = colliders_[movingSlot];
  const detail::ColliderRecord& fixed = colliders_[staticSlot];
  detail::QueuedReport report;
  report.a = moving.collider;
  report.b = fixed.collider;
  report.trigger = true;
  if (audience == TriggerAudience::kWithContacts) {
    for (const b2Fixture* fixture : moving.fixtures) {
      const b2Transform& xf = fixture->GetBody()->GetTransform();
      // The first overlapping fixture and part supply the contact, even if others overlap too. If
      // none is found, the report still goes out with zero points.
      const auto overlapping = std::find_if(fixed.parts.begin(), fixed.parts.end(), [&](uint32_t part) {
        return b2TestOverlap(fixture->GetShape(), 0, &AsShape(triggers_.ShapeOf(part)), 0, xf, kIdentity);
      });
      if (overlapping != fixed.parts.end()) {
        report.contact =
            detail::ComputeContactPoints(*fixture->GetShape(), xf, AsShape(triggers_.ShapeOf(*overlapping)), kIdentity);
        break;
      }
    }
  }
  reports_.Push(report);
}

void PhysicsSystem::CollectContacts() {
  const auto idOf = [this](const b2Fixture* fixture) {
    const uint32_t slot = detail::FixtureSlot(*fixture);
    return detail::MakeColliderId(slot, states_[slot].generation);
  };
  for (const detail::ContactTracker::Entry& entry : contacts_.Update(world_, idOf)) QueueContactEnter(entry);
}

void PhysicsSystem::QueueContactEnter(const detail::ContactTracker::Entry& entry) {
  const b2Contact& contact = *entry.contact;
  const b2Fixture& a = *contact.GetFixtureA();
  const b2Fixture& b = *contact.GetFixtureB();
  detail::QueuedReport report;
  report.a = colliders_[detail::FixtureSlot(a)].collider;
  report.b = colliders_[detail::FixtureSlot(b)].collider;
  report.trigger = a.IsSensor() || b.IsSensor();
  const b2Transform& xfA = a.GetBody()->GetTransform();
  const b2Transform& xfB = b.GetBody()->GetTransform();
  // Box2D computes no manifold for sensors, so trigger contacts are worked out from the shapes,
  // and only when a handler reads them.
  if (report.trigger) {
    const TriggerAudience audience = AudienceOf(detail::FixtureSlot(a), detail::FixtureSlot(b));
    if (audience == TriggerAudience::kNobody) return;
    if (audience == TriggerAudience::kWithContacts) {
      report.contact = detail::ComputeContactPoints(*a.GetShape(), xfA, *b.GetShape(), xfB);
    }
  } else {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    report.contact = detail::FromWorldManifold(manifold, contact.GetManifold()->pointCount);
    // Without a manifold point, the midpoint between the two body origins stands in, so the
    // velocities still have a place to be measured.
    const b2Vec2 point = report.contact.count > 0 ? manifold.points[0] : 0.5f * (xfA.p + xfB.p);
    // This is b's velocity as seen from a, matching the order of report.a and report.b.
    report.relativeVelocity = detail::ToVec2(VelocityBefore(*b.GetBody(), point) - VelocityBefore(*a.GetBody(), point));
  }
  reports_.Push(report);
}

b2Vec2 PhysicsSystem::VelocityBefore(const b2Body& body, b2Vec2 point) const {
  const uintptr_t id = detail::BodyId(body);
  // Other ids are the body's slot plus one: id 5 reads bodies_[4].
  if (id == 0) return b2Vec2(0.0f, 0.0f);  // the shared static body
  const detail::BodyRecord& record = bodies_[id - 1];
  // Adds the spin's share at the point: velocity (1, 0), spin 2 rad/s and an offset of (0.5, 0)
  // from the centre give (1, 1).
  return record.velocityBefore + b2Cross(record.angularBefore, point - body.GetWorldCenter());
}

}  // namespace pigmenta
