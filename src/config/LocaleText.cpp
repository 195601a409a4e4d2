#include "config/LocaleText.h"

#include "config/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/PigmentaGame.h"

namespace pigmenta {

void LocaleText::Start() {
  TextLabel* label = GetComponent<TextLabel>();
  if (!label) {
    LogError("{0} Locale Text must be added to a GameObject with the Text component on it.", GetGameObject().Name());
    return;
  }
  LocaleManager* locale = PigmentaGame::Exist() ? PigmentaGame::I()->LocaleManager.Get() : nullptr;
  if (!locale) {
    LogError("{0} Locale Text -> LocaleManager is not initialized!", GetGameObject().Name());
    return;
  }
  if (Key.empty()) Key = label->GetText();
  Translate();
  languageConnection_ = locale->OnLanguageChangedEvent.Connect([this] { Translate(); });
}

void LocaleText::OnDestroy() { languageConnection_.Disconnect(); }

void LocaleText::Translate() {
  TextLabel* label = GetComponent<TextLabel>();
  LocaleManager* locale = PigmentaGame::Exist() ? PigmentaGame::I()->LocaleManager.Get() : nullptr;
  if (label && locale) label->SetText(locale->Get(Key));
}

}  // namespace pigmenta
