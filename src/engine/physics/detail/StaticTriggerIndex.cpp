/*
 * Keeps each part as a tree leaf whose user data is the part id, and that id also indexes heads_
 * and shapes_. Ids released by Remove are handed out again by Add, so a caller must forget an id
 * once it has removed it.
 */
#include "engine/physics/detail/StaticTriggerIndex.h"

namespace pigmenta::detail {

b2AABB StaticTriggerIndex::BoundsOf(const ColliderShape& shape) {
  static const b2Transform kIdentity{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
  b2AABB bounds;
  AsShape(shape).ComputeAABB(&bounds, kIdentity, 0);
  return bounds;
}

uint32_t StaticTriggerIndex::Add(uint32_t slot, const ColliderShape& shape) {
  uint32_t part;
  if (!free_.empty()) {
    part = free_.back();
    free_.pop_back();
  } else {
    // The new id is the size before growth, so both vectors must grow together.
    part = static_cast<uint32_t>(heads_.size());
    heads_.emplace_back();
    shapes_.emplace_back();
  }
  PartHead& p = heads_[part];
  shapes_[part] = shape;
  p.aabb = BoundsOf(shape);
  p.slot = slot;
  p.proxy = tree_.CreateProxy(p.aabb, reinterpret_cast<void*>(static_cast<uintptr_t>(part)));
  return part;
}

void StaticTriggerIndex::Update(uint32_t part, const ColliderShape& shape) {
  PartHead& p = heads_[part];
  const b2AABB old = p.aabb;
  shapes_[part] = shape;
  p.aabb = BoundsOf(shape);
  // The displacement lets the tree stretch the fat box the way the part is going.
  tree_.MoveProxy(p.proxy, p.aabb, p.aabb.GetCenter() - old.GetCenter());
}

void StaticTriggerIndex::Remove(uint32_t part) {
  PartHead& p = heads_[part];
  // Removing a part again before its id is reused stops here; otherwise free_ would hold the id
  // twice and two later parts would share it.
  if (p.proxy < 0) return;
  tree_.DestroyProxy(p.proxy);
  p.proxy = -1;
  free_.push_back(part);
}

}  // namespace pigmenta::detail
