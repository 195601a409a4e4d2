#include "ui/UIText.h"

#include "game/PigmentaGame.h"
#if __has_include("config/LocaleManager.h")
#include "config/LocaleManager.h"
#define PIGMENTA_HAS_LOCALE_MANAGER 1
#endif

namespace pigmenta {

std::string LocalizedText(std::string_view sid) {
#ifdef PIGMENTA_HAS_LOCALE_MANAGER
  if (PigmentaGame::Exist()) {
    if (LocaleManager* locale = PigmentaGame::I()->LocaleManager.Get()) return locale->Get(sid);
  }
#endif
  return std::string(sid);
}

bool IsLocaleKey(std::string_view text) { return text.starts_with("SID_") && text.find(' ') == std::string_view::npos; }

}  // namespace pigmenta
