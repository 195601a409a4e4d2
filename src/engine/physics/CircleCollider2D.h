#pragma once
// CircleCollider2D: a circle of `Radius` metres around `Offset`, scaled by the larger of the
// object's |scale| x and y (a circle stays round under uneven scale).

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

class CircleCollider2D final : public Collider2D {
  PG_COMPONENT(CircleCollider2D)
 public:
  float Radius = 0.5f;

  /// Negative or non-finite values log an error and are ignored.
  void SetRadius(float radius);
  void BuildShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const override;
};

PG_REFLECT(CircleCollider2D, PG_FIELD(IsTrigger), PG_FIELD(Offset), PG_FIELD(Bounciness), PG_FIELD(Friction),
           PG_FIELD(Radius))

}  // namespace pigmenta
