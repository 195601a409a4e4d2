#include "config/LocaleText.h"

#include "config/LocaleManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/scene/World.h"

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
  label->SetText(locale->Get(label->GetText()));
}

}  // namespace pigmenta
