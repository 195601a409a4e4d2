/*
 * Turns localisation keys into display text through the current world's LocaleManager.
 */
#include "config/UIText.h"

#include "config/LocaleManager.h"
#include "engine/scene/World.h"

namespace pigmenta {

std::string LocalizedText(std::string_view sid) {
  if (World::HasCurrent()) {
    if (LocaleManager* locale = World::Current().Services().Get<LocaleManager>()) return locale->Get(sid);
  }
  return std::string(sid);
}

// "SID_OK" counts as a key, "SID_OK now" does not because of its space.
bool IsLocaleKey(std::string_view text) { return text.starts_with("SID_") && text.find(' ') == std::string_view::npos; }

}  // namespace pigmenta
