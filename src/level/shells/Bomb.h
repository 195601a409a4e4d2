#pragma once
// Bomb: explodes at its first contact with a piece of the picture, with the hot explosion
// effect. Pieces are triggers, so the contact arrives as a trigger report; a solid object on
// the piece layer (a collision report) counts the same. Any other contact plays the base
// contact effect.
#include "level/shells/Shell.h"

namespace pigmenta {

class Bomb final : public Shell {
  PG_COMPONENT(Bomb)

 public:
  /// The explosion has started (a bomb touching two pieces in one step explodes once).
  bool bBlowing = false;

  std::string_view OnEndPlayVFXTag() const override;
  void OnBeginPlay() override;
  void OnEndPlay() override;
  void HandleCollision2D(const CollisionReport& collision) override;
  void HandleTrigger2D(const TriggerReport& collision) override;
};

PG_REFLECT(Bomb, PG_BASE(Shell), PG_FIELD(bBlowing))

}  // namespace pigmenta
