/*
 * Converts languages to codes and back; the reverse lookup matches enum member names, so NUM must
 * be refused explicitly.
 */
#include "config/LocaleData.h"

namespace pigmenta {

std::string_view LangCode(Lang lang) { return lang == Lang::ru ? "ru" : "en"; }

std::optional<Lang> LangFromCode(std::string_view code) {
  const std::optional<Lang> lang = EnumFromName<Lang>(code);
  if (!lang || *lang == Lang::NUM) return std::nullopt;
  return lang;
}

}  // namespace pigmenta
