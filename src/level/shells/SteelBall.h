#pragma once
// SteelBall: a heavy ball that does not spin; its damage collider takes its radius from
// settings value 2 (1 without it), and it explodes at its first contact with a piece (a
// trigger report from the picture, or a collision with a solid on the piece layer).
#include "engine/physics/CircleCollider2D.h"
#include "level/shells/Shell.h"

namespace pigmenta {

class SteelBall final : public Shell {
  PG_COMPONENT(SteelBall)

 public:
  /// The collider whose radius is set, from the template.
  Ref<CircleCollider2D> DamageCollider;

  /// Only sets the damage collider's radius: the ball takes no spin, and its trail is left as is.
  void OnBeginPlay() override;
  void HandleCollision2D(const CollisionReport& collision) override;
  void HandleTrigger2D(const TriggerReport& collision) override;

 private:
  /// Several pieces can report in the same step; the ball goes back to its pool once.
  bool exploded_ = false;
};

PG_REFLECT(SteelBall, PG_BASE(Shell), PG_FIELD(DamageCollider))

}  // namespace pigmenta
