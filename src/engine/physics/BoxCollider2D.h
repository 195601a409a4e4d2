#pragma once
// BoxCollider2D: a box of `Size` metres, axis-aligned in the object's local space and centred
// on `Offset`; it turns and scales with the object.

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

class BoxCollider2D final : public Collider2D {
  PG_COMPONENT(BoxCollider2D)
 public:
  Vec2 Size{1.0f, 1.0f};

  /// A negative component counts as its length; non-finite values log an error and are ignored.
  void SetSize(Vec2 size);
  void BuildShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const override;
};

PG_REFLECT(BoxCollider2D, PG_FIELD(IsTrigger), PG_FIELD(Offset), PG_FIELD(Bounciness), PG_FIELD(Friction),
           PG_FIELD(Size))

}  // namespace pigmenta
