/*
 * Bursts on the first piece touched, with collisions and triggers sharing one guard.
 */
#include "level/shells/SteelBall.h"

namespace pigmenta {

void SteelBall::OnBeginPlay() {
  // Pooled balls are reused, so each play must reopen the guard.
  exploded_ = false;
  if (DamageCollider) DamageCollider->SetRadius(Value(2, 3).value_or(1.0f));
}

void SteelBall::HandleCollision2D(const CollisionReport& collision) {
  ExplodeOnPieceContact(collision.otherObject, &collision.contact, exploded_);
}

void SteelBall::HandleTrigger2D(const TriggerReport& collision) {
  ExplodeOnPieceContact(collision.otherObject, nullptr, exploded_);
}

}  // namespace pigmenta
