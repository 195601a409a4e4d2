#pragma once
// LocaleText: on a text label placed in a scene or template, whose text is a localisation
// key ("SID_PLAY"). Before the label's first frame the key becomes its translation, and the
// label follows every later change of language. Labels that start before the table is
// loaded keep their key, as the loading screen's do.

#include <string>

#include "engine/core/Event.h"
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
  void OnDestroy() override;

  /// The key the label shows the translation of; taken from the label's text at Start when
  /// empty. Code that translates a label before its first frame sets it.
  std::string Key;

 private:
  void Translate();
  Connection languageConnection_;
};
PG_REGISTER_COMPONENT(LocaleText)

}  // namespace pigmenta
