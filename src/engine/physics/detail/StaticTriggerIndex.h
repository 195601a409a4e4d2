#pragma once
// StaticTriggerIndex: static trigger colliders (the pieces of a picture: thousands of
// triangles) kept out of Box2D's contact pipeline, in a b2DynamicTree of their own. Moving
// colliders look for them with a query each step (PhysicsSystem::QueryStaticTriggers).
//
// Why: with the pieces as Box2D sensors, switching a broken one off walks its body's whole
// contact list, and a sensor needs a dynamic body to see them at all. Here a piece is a leaf
// of the tree with its world-space shape; switching it off is a flag the query reads (the
// PhysicsSystem's ColliderState), so it costs nothing here.

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include "engine/physics/ColliderShape.h"

namespace pigmenta::detail {

class StaticTriggerIndex {
 public:
  /// Adds one world-space shape of the collider in `slot`; returns the part's id.
  uint32_t Add(uint32_t slot, const ColliderShape& shape);
  /// Gives a part a new world-space shape (the collider moved, turned or resized).
  void Update(uint32_t part, const ColliderShape& shape);
  void Remove(uint32_t part);

  uint32_t SlotOf(uint32_t part) const { return heads_[part].slot; }
  const ColliderShape& ShapeOf(uint32_t part) const { return shapes_[part]; }
  /// Number of parts in the tree.
  size_t Count() const { return heads_.size() - free_.size(); }

  /// Calls `onHit(slot)` for every part that overlaps `shape` placed at `xf` and whose
  /// collider `accept(slot)` admits (checked first, so an "off" collider costs one read).
  /// A collider made of several parts can be reported more than once.
  template <typename Accept, typename OnHit>
  void Query(const b2Shape& shape, const b2Transform& xf, Accept&& accept, OnHit&& onHit) const;

 private:
  // What a query reads for every candidate, apart from the large shapes it reads only for
  // the candidates that pass: a blast over thousands of pieces stays in few cache lines.
  struct PartHead {
    b2AABB aabb{};  // tight, world space
    uint32_t slot = 0;
    int32_t proxy = -1;
  };

  static b2AABB BoundsOf(const ColliderShape& shape);

  b2DynamicTree tree_;
  std::vector<PartHead> heads_;       // by part
  std::vector<ColliderShape> shapes_;  // by part
  std::vector<uint32_t> free_;
};

template <typename Accept, typename OnHit>
void StaticTriggerIndex::Query(const b2Shape& shape, const b2Transform& xf, Accept&& accept, OnHit&& onHit) const {
  static const b2Transform kIdentity{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
  b2AABB bounds;
  shape.ComputeAABB(&bounds, xf, 0);
  struct Visitor {
    const StaticTriggerIndex& index;
    const b2Shape& shape;
    const b2Transform& xf;
    const b2AABB& bounds;
    Accept& accept;
    OnHit& onHit;
    bool QueryCallback(int32_t proxy) {
      const auto part = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(index.tree_.GetUserData(proxy)));
      const PartHead& p = index.heads_[part];
      // The tree's boxes are fattened: test the tight box before the exact (GJK) test.
      if (accept(p.slot) && b2TestOverlap(bounds, p.aabb) &&
          b2TestOverlap(&shape, 0, &AsShape(index.shapes_[part]), 0, xf, kIdentity)) {
        onHit(p.slot);
      }
      return true;
    }
  } visitor{*this, shape, xf, bounds, accept, onHit};
  tree_.Query(&visitor, bounds);
}

}  // namespace pigmenta::detail
