// The collider half of PhysicsSystem: slots, switching on and off, and the watch list that
// notices moved transforms. Placing the shapes is in PhysicsPlacement.cpp.

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pigmenta {

using detail::kNone;
using detail::Placement;

uint32_t PhysicsSystem::AllocateColliderSlot(Collider2D& collider) {
  uint32_t slot;
  if (!freeColliders_.empty()) {
    slot = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    slot = static_cast<uint32_t>(colliders_.size());
    colliders_.emplace_back();
    states_.emplace_back();
    watchOf_.emplace_back();
  }
  colliders_[slot].collider = &collider;
  collider.SetPhysicsSlot(slot);
  return slot;
}

void PhysicsSystem::EnableCollider(Collider2D& collider) {
  uint32_t slot = collider.PhysicsSlot();
  if (slot == Collider2D::kNoSlot) slot = AllocateColliderSlot(collider);
  detail::ColliderRecord& record = colliders_[slot];
  detail::ColliderState& state = states_[slot];
  if (state.on) return;
  state.on = true;
  ++state.generation;  // a new stay in the world: old overlaps must not hide new enters
  SetColliderLayer(slot, collider.GetGameObject().Layer());
  AddWatch(slot);
  UpdateTreeCount(slot);
  // Whatever its shapes turn out to be, a static trigger meets the others anew.
  RequestTreeTest(slot);
  // A piece switched back on where it was needs nothing more than its flag.
  const bool unchanged = record.placement == Placement::Tree && !record.shapeChanged &&
                         record.builtStamp == collider.GetTransform().ChangeStamp() &&
                         record.bodyEpoch == bodyEpoch_ && record.builtTrigger == collider.IsTrigger;
  if (!unchanged) Queue(slot);
}

void PhysicsSystem::DisableCollider(Collider2D& collider) {
  const uint32_t slot = collider.PhysicsSlot();
  if (slot == Collider2D::kNoSlot || !states_[slot].on) return;
  states_[slot].on = false;
  RemoveWatch(slot);
  UpdateTreeCount(slot);
  ForgetStaticOverlaps(slot);
  // Static trigger parts stay in the index, dormant behind the flag; Box2D fixtures go now.
  if (colliders_[slot].placement == Placement::Fixtures) ClearPlacement(slot);
}

void PhysicsSystem::ReleaseCollider(Collider2D& collider) {
  const uint32_t slot = collider.PhysicsSlot();
  if (slot == Collider2D::kNoSlot) return;
  DisableCollider(collider);
  if (watchOf_[slot].cell != kNone) {
    collider.GetTransform().RemoveWatcher();
    watchOf_[slot].cell = kNone;
  }
  ClearPlacement(slot);
  AttachToBody(slot, kNone);
  detail::ColliderRecord& record = colliders_[slot];
  record.collider = nullptr;
  record.queued = false;
  record.shapeChanged = false;
  record.builtOn = nullptr;
  ++states_[slot].generation;
  collider.SetPhysicsSlot(Collider2D::kNoSlot);
  freeColliders_.push_back(slot);
}

void PhysicsSystem::ColliderChanged(Collider2D& collider) {
  const uint32_t slot = collider.PhysicsSlot();
  if (slot == Collider2D::kNoSlot) return;
  colliders_[slot].shapeChanged = true;
  if (states_[slot].on) Queue(slot);
}

bool PhysicsSystem::IsColliderSimulated(uint32_t slot) const {
  return slot < states_.size() && states_[slot].on && colliders_[slot].placement != Placement::None;
}

void PhysicsSystem::Queue(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  if (record.queued) return;
  record.queued = true;
  queued_.push_back(slot);
}

void PhysicsSystem::AddWatch(uint32_t slot) {
  Transform& transform = colliders_[slot].collider->GetTransform();
  detail::SlotWatch& place = watchOf_[slot];
  // The cell stays with the slot while the collider is off: switching a piece off or on
  // then touches nothing of its transform.
  if (place.cell == kNone) place.cell = transform.AddWatcher();
  place.index = static_cast<uint32_t>(watches_.size());
  watches_.push_back({&transform, transform.ChangeStamp(), slot, place.cell});
}

void PhysicsSystem::RemoveWatch(uint32_t slot) {
  const uint32_t index = watchOf_[slot].index;
  if (index == kNone) return;
  watches_[index] = watches_.back();
  watchOf_[watches_[index].slot].index = index;
  watches_.pop_back();
  watchOf_[slot].index = kNone;
}

void PhysicsSystem::PollWatches() {
  // Thousands of pieces that stay put must cost nothing per step: look only when some
  // transform changed since the last look (other than the bodies this system moved itself),
  // and then in the dense table of watched stamps, not in each piece's transform.
  const uint64_t latest = Transform::LatestChangeStamp();
  if (latest == watchedStamp_) return;
  watchedStamp_ = latest;
  const uint64_t* stamps = Transform::WatchedStamps();
  for (detail::Watch& watch : watches_) {
    const uint64_t stamp = stamps[watch.cell];
    if (stamp == watch.stamp) continue;
    watch.stamp = stamp;
    Queue(watch.slot);
  }
}

void PhysicsSystem::RebuildQueued() {
  for (size_t i = 0; i < queued_.size(); ++i) {
    const uint32_t slot = queued_[i];
    detail::ColliderRecord& record = colliders_[slot];
    record.queued = false;
    if (record.collider && states_[slot].on) Rebuild(slot);
  }
  queued_.clear();
}

}  // namespace pigmenta
