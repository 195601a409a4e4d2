#pragma once
// The language table records: one table per language, in the built-in text resource
// "Locale_" + language code + "JSON", read through the settings-file reader.
//
//   {"LanguageCode": "en", "Data": [{"SID": "SID_PLAY", "LString": "Play"}, ...]}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace pigmenta {

/// The game's languages; the member name is the language code. Stored under "Lang".
enum class Lang : int32_t { en = 0, ru = 1, NUM = 2 };
PG_ENUM(Lang, en, ru, NUM)

/// The code of a language ("en", "ru"); "en" for a value that is no language.
std::string_view LangCode(Lang lang);
/// The language whose code is exactly `code` (case-sensitive); none for any other text,
/// "NUM" included.
std::optional<Lang> LangFromCode(std::string_view code);

/// One text of a table.
struct LocaleEntry {
  std::string SID;      // the key, by convention "SID_..."
  std::string LString;  // the text shown
  LocaleEntry() = default;
  LocaleEntry(std::string sid, std::string lString) : SID(std::move(sid)), LString(std::move(lString)) {}
};
PG_REFLECT(LocaleEntry, PG_FIELD(SID), PG_FIELD(LString))

/// The content of one language table.
struct LocaleData {
  std::string LanguageCode;  // "en" or "ru"; empty when no table was loaded
  std::vector<LocaleEntry> Data;
  LocaleData() = default;
  explicit LocaleData(std::string languageCode) : LanguageCode(std::move(languageCode)) {}
};
PG_REFLECT(LocaleData, PG_FIELD(LanguageCode), PG_FIELD(Data))

}  // namespace pigmenta
