#pragma once
// ColorFromSettings: tints the UI graphic (or else the sprite) on its object with the
// colour scheme's basic interface colour, keeping the graphic's own alpha. The colour is
// read from the configuration once, by the first instance that starts with a game root.

#include "engine/core/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ColorFromSettings final : public Component {
  PG_COMPONENT(ColorFromSettings)

 public:
  /// The colour every instance applies.
  static Color BasicUIColor;
  /// The shared colour has been read from the configuration.
  static bool IsInitalised;

  void Start() override;

  /// Back to the construction colour, unread (tests, a restarted game root).
  static void ResetShared();
};

PG_REGISTER_COMPONENT(ColorFromSettings)

}  // namespace pigmenta
