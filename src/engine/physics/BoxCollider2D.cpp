/*
 * Supplies a box to the physics code as four local corners, which AppendConvex receives together
 * with the object's frame.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void BoxCollider2D::SetSize(Vec2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
    LogError("{0} Size must be finite", GetGameObject().Name());
    return;
  }
  Size = size;
  MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const {
  // Size (-2, 4) gives half extents (1, 2); with Offset (3, 0) the corners run counter-clockwise
  // from (2, -2) to (2, 2).
  const Vec2 half = glm::abs(Size) * 0.5f;
  const Vec2 corners[4] = {Offset + Vec2(-half.x, -half.y), Offset + Vec2(half.x, -half.y),
                           Offset + Vec2(half.x, half.y), Offset + Vec2(-half.x, half.y)};
  AppendConvex(corners, frame, out);
}

}  // namespace pigmenta
