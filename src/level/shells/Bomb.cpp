/*
 * Passes both kinds of contact to the base's piece-contact handling with one shared flag, which is
 * cleared as each flight begins and ends.
 */
#include "level/shells/Bomb.h"

#include "common/Constants.h"

namespace pigmenta {

std::string_view Bomb::OnEndPlayVFXTag() const { return Constants::VFXUIDs::HotExplosion; }

void Bomb::OnBeginPlay() {
  BaseBeginPlay();
  bBlowing = false;
}

void Bomb::OnEndPlay() {
  BaseEndPlay();
  bBlowing = false;
}

void Bomb::HandleCollision2D(const CollisionReport& collision) {
  ExplodeOnPieceContact(collision.otherObject, &collision.contact, bBlowing);
}

void Bomb::HandleTrigger2D(const TriggerReport& collision) {
  // The trigger path has no contact to pass on, hence the null.
  ExplodeOnPieceContact(collision.otherObject, nullptr, bBlowing);
}

}  // namespace pigmenta
