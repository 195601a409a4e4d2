#pragma once
// PolygonCollider2D: a closed path of `Points` (metres, the object's local space, moved by
// `Offset`). Any simple path works: Box2D holds convex pieces of at most 8 corners, so a
// concave or larger path is split into such pieces once, when it changes. A path that
// crosses itself logs an error and collides as its convex hull.

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/PolygonDecomposition.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

class PolygonCollider2D final : public Collider2D {
  PG_COMPONENT(PolygonCollider2D)
 public:
  /// The path, in order (either winding); empty means no shape.
  std::vector<Vec2> Points;

  void SetPoints(std::vector<Vec2> points);
  void BuildShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const override;
  /// The convex pieces the path is split into (computed on first use after a change).
  const detail::ConvexPieces& Pieces() const;

 private:
  void Decompose() const;

  mutable detail::ConvexPieces pieces_;
  mutable std::vector<Vec2> decomposedPoints_;  // the path `pieces_` was made from
  mutable bool decomposed_ = false;
};

// Template fields; written fields take effect when the collider is first enabled.
PG_REFLECT(PolygonCollider2D, PG_FIELD(IsTrigger), PG_FIELD(Offset), PG_FIELD(Bounciness), PG_FIELD(Friction),
           PG_FIELD(Points))

}  // namespace pigmenta
