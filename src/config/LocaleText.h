#pragma once
// LocaleText: on a text label placed in a scene or template, whose text is a localisation
// key ("SID_PLAY"). Before the label's first frame the key becomes its translation. Labels
// that start before the table is loaded keep their key, as the loading screen's do.

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class LocaleText final : public Component {
  PG_COMPONENT(LocaleText)
 public:
  /// Translates the label's text once. Logs "{0} Locale Text must be added to a GameObject
  /// with the Text component on it." without a label on the object, and "{0} Locale Text ->
  /// LocaleManager is not initialized!" without the game root or its LocaleManager.
  void Start() override;
};
PG_REGISTER_COMPONENT(LocaleText)

}  // namespace pigmenta
