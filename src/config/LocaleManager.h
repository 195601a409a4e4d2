#pragma once
// LocaleManager: every text the player reads, looked up by key ("SID_PLAY") in the table of
// the current language. A component on the game root.
//
// The language is chosen once, at the first start, from the device's system language
// (Russian gives ru, anything else en), stored under the preference "Lang" and kept from then
// on, even when the device's language changes. Init loads that language's table over at
// least one frame (two when it falls back to English) and then raises OnInitDone once, with
// whether a table was loaded. Without a table every lookup gives back its key.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "config/LocaleData.h"
#include "config/SettingsFile.h"
#include "engine/core/Event.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class SystemLanguage;

/// Key -> text, looked up without building a string per query.
struct LocaleKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using LocaleDictionary = std::unordered_map<std::string, std::string, LocaleKeyHash, std::equal_to<>>;

class LocaleManager final : public Component {
  PG_COMPONENT(LocaleManager)
 public:
  /// The preference holding the chosen language (its integer value).
  static constexpr std::string_view kLangKey = "Lang";

  /// The loaded table; none until a table is loaded.
  std::optional<LocaleDictionary> CurrentLocaleDictionary;
  /// Raised once when start-up loading ends: true when a table was loaded.
  Event<bool> OnInitDone;
  /// Raised after SetLanguage has put a new table in place: texts on screen follow it.
  Event<> OnLanguageChangedEvent;

  /// Starts InitializeCoroutine. Subscribe to OnInitDone first.
  void Init();
  /// Chooses the language, loads its table (English when it has none) and raises OnInitDone.
  Routine InitializeCoroutine();
  /// Waits one frame, then reads the table of `lang` into `out`; a missing table, or one
  /// whose LanguageCode names no language, leaves `out` empty with an error line.
  Routine LoadLanguageData(Lang lang, std::shared_ptr<LocaleData> out);
  /// Replaces the dictionary with the entries of `data`, the first entry of a key winning
  /// and empty keys skipped; nothing when `data` is null or has no entries.
  void InitLocaleDictionary(const LocaleData* data);

  /// The text of `sid` trimmed of white space at both ends; the trimmed key itself when no
  /// table holds it. An empty key is given back unchanged.
  std::string Get(std::string_view sid) const;
  /// The language in use (en until InitializeCoroutine has chosen).
  Lang CurrentLanguage() const { return currentLanguage_; }
  /// The player's choice: reads the table of `lang` now, stores "Lang" (so it wins over the
  /// device language from the next start on) and raises OnLanguageChangedEvent. False, with
  /// the table's error line, when `lang` has no table: nothing changes then.
  bool SetLanguage(Lang lang);

  /// The language a first start picks for this device: ru for Russian, else en (also
  /// without a SystemLanguage service).
  static Lang LanguageOfDevice(const SystemLanguage* device);
  /// Where the tables' texts come from (the built-in resources unless replaced).
  void SetTextSource(TextSource source) { source_ = std::move(source); }

 private:
  Lang StoredLanguage();
  /// Reads the table of `lang` into `out` at once (see LoadLanguageData).
  void ReadLanguageData(Lang lang, LocaleData& out);

  TextSource source_ = BuiltinTextSource();
  Lang currentLanguage_ = Lang::en;
};
PG_REGISTER_COMPONENT(LocaleManager)

}  // namespace pigmenta
