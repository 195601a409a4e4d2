/*
 * Checks and stores a radius, and hands the circle to AppendCircle in local units together with
 * the object's frame.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void CircleCollider2D::SetRadius(float radius) {
  // NaN compares false with 0, so the finite test is needed as well.
  if (!std::isfinite(radius) || radius < 0.0f) {
    LogError("{0} Radius {1} must be a finite value of 0 or more", GetGameObject().Name(), radius);
    return;
  }
  Radius = radius;
  MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const {
  AppendCircle(Offset, Radius, frame, out);
}

}  // namespace pigmenta
