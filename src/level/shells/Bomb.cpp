#include "level/shells/Bomb.h"

#include "common/Constants.h"
#include "engine/scene/GameObject.h"
#include "services/PoolExtensionMethods.h"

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
  if (collision.otherObject->Layer() == Constants::Layers::PolyPiece) {
    Blow();
  } else {
    ContactEffect(collision.contact);
  }
}

void Bomb::HandleTrigger2D(const TriggerReport& collision) {
  if (collision.otherObject->Layer() == Constants::Layers::PolyPiece) Blow();
}

void Bomb::Blow() {
  if (bBlowing) return;
  bBlowing = true;
  Damage();
  ExtensionMethods::CustomDestroy(&GetGameObject());
}

}  // namespace pigmenta
