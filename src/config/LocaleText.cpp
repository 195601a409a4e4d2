/*
 * Puts the translation of a key into a label, once at Start and again on each language change.
 * Both go through Translate, which looks the label and the manager up afresh.
 */
#include "config/LocaleText.h"

#include "config/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLabel.h"

namespace pigmenta {

void LocaleText::Start() {
  TextLabel* label = GetComponent<TextLabel>();
  if (!label) {
    LogError("{0} Locale Text must be added to a GameObject with the Text component on it.", GetGameObject().Name());
    return;
  }
  LocaleManager* locale = GetWorld().Services().Get<LocaleManager>();
  if (!locale) {
    LogError("{0} Locale Text -> LocaleManager is not initialized!", GetGameObject().Name());
    return;
  }
  // Comes before Translate, which overwrites the label's text: read later, the key would already
  // be a translation.
  if (Key.empty()) Key = label->GetText();
  Translate();
  languageConnection_ = locale->OnLanguageChangedEvent.Connect([this] { Translate(); });
}

// The connected lambda holds `this`, so the connection must not outlive the component.
void LocaleText::OnDestroy() { languageConnection_.Disconnect(); }

void LocaleText::Translate() {
  TextLabel* label = GetComponent<TextLabel>();
  LocaleManager* locale = GetWorld().Services().Get<LocaleManager>();
  if (label && locale) label->SetText(locale->Get(Key));
}

}  // namespace pigmenta
