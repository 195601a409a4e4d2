/*
 * Looks up texts by key through the game's locale manager and falls back to the key itself when
 * game or manager is absent.
 */
#include "ui/UIText.h"

#include "config/LocaleManager.h"
#include "game/PigmentaGame.h"

namespace pigmenta {

std::string LocalizedText(std::string_view sid) {
  if (PigmentaGame::Exist()) {
    if (LocaleManager* locale = PigmentaGame::I()->LocaleManager.Get()) return locale->Get(sid);
  }
  return std::string(sid);
}

bool IsLocaleKey(std::string_view text) { return text.starts_with("SID_") && text.find(' ') == std::string_view::npos; }

}  // namespace pigmenta
