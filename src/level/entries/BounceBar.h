#pragma once
// BounceBar: a placed bar that shells bounce off. The bounce is the physics engine's, from
// the bar's solid collider and its bounciness; the bar only joins the level's bounds layer,
// which shells collide with and pieces and damage areas pass through.

#include "engine/reflect/Reflect.h"
#include "level/LevelEntry.h"

namespace pigmenta {

class BounceBar final : public LevelEntry {
  PG_COMPONENT(BounceBar)

 public:
  /// Puts the bar on the level's bounds layer.
  void Start() override;
};

// Only the base's fields: the reflection macro's alias then goes unused.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-local-typedefs"
PG_REFLECT(BounceBar, PG_BASE(LevelEntry))
#pragma GCC diagnostic pop

}  // namespace pigmenta
