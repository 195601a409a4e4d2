#include "level/shells/SteelBall.h"

#include "common/Constants.h"
#include "engine/scene/GameObject.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {

void SteelBall::OnBeginPlay() {
  exploded_ = false;
  if (DamageCollider) DamageCollider->SetRadius(Value(2, 3).value_or(1.0f));
}

void SteelBall::HandleCollision2D(const CollisionReport& collision) {
  if (collision.otherObject->Layer() == Constants::Layers::PolyPiece) {
    Explode();
  } else {
    ContactEffect(collision.contact);
  }
}

void SteelBall::HandleTrigger2D(const TriggerReport& collision) {
  if (collision.otherObject->Layer() == Constants::Layers::PolyPiece) Explode();
}

void SteelBall::Explode() {
  // Several pieces can report in the same step; the ball goes back to its pool once.
  if (exploded_) return;
  exploded_ = true;
  SpawnEndPlayObjects();
  ExtensionMethods::CustomDestroy(&GetGameObject());
}

}  // namespace pigmenta
