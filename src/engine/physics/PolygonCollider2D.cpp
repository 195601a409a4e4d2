/*
 * Supplies a path to Box2D as convex pieces: BuildShapes asks Pieces(), which splits again only
 * when the path differs from the one last split, then shifts each corner by Offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  Points = std::move(points);
  decomposed_ = false;
  MarkShapeChanged();
}

const detail::ConvexPieces& PolygonCollider2D::Pieces() const {
  // Points is plain data a loader may have rewritten: compare before trusting the cache.
  if (!decomposed_ || decomposedPoints_ != Points) Decompose();
  return pieces_;
}

void PolygonCollider2D::Decompose() const {
  // The path is recorded before the split is tried, so a crossing path logs its error once and
  // later calls reuse the hull.
  decomposedPoints_ = Points;
  decomposed_ = true;
  if (auto pieces = detail::DecomposePath(Points)) {
    pieces_ = std::move(*pieces);
    return;
  }
  LogError("{0} PolygonCollider2D path crosses itself; it collides as its convex hull", GetGameObject().Name());
  pieces_ = detail::SplitConvex(ConvexHull(Points));
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const {
  // Large enough for any piece, since DecomposePath and SplitConvex both cap pieces at
  // b2_maxPolygonVertices corners.
  std::array<Vec2, b2_maxPolygonVertices> moved;
  for (const auto& piece : Pieces()) {
    for (size_t i = 0; i < piece.size(); ++i) moved[i] = piece[i] + Offset;
    AppendConvex({moved.data(), piece.size()}, frame, out);
  }
}

}  // namespace pigmenta
