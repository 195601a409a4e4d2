#pragma once
// DamageAreaPool: the damage areas of the "physics" sandbox, made once and reused. A
// hand-out places an idle area and activates it where it now is, then sizes it, in the
// order the game's pool and its callers use.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class SandboxDamage;

class DamageAreaPool final : public Component {
  PG_COMPONENT(DamageAreaPool)

 public:
  /// The areas; an inactive one is idle.
  std::vector<Ref<SandboxDamage>> Areas;

  /// Hands an idle area out at `position` (world, metres) with `radius` (metres); false
  /// when every area is busy.
  bool HandOut(Vec2 position, float radius);
  /// Areas handed out since the scene started.
  int HandedOut() const { return handedOut_; }

 private:
  size_t next_ = 0;
  int handedOut_ = 0;
};

}  // namespace pigmenta
