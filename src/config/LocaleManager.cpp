/*
 * Chooses the language, reads its table and serves texts by key. At start-up the stored or device
 * language goes through LoadLanguageData into a shared record, with English as the second try, and
 * that record fills the dictionary Get searches. SetLanguage uses the same reader without waiting
 * a frame and also stores the choice. Both update the dictionary and current language before
 * raising their event, so listeners can look up texts straight away.
 */
#include "config/LocaleManager.h"

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "platform/PlatformServices.h"

namespace pigmenta {
namespace {

// A fixed ASCII set compared directly: std::isspace depends on the C locale and must not be given
// a negative char, which UTF-8 bytes can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text and lives no longer than it; white space alone gives
// an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Lang LocaleManager::LanguageOfDevice(const SystemLanguage* device) {
  if (!device) return Lang::en;
  const std::string code = device->LanguageCode();
  // Platforms differ in how they spell it: "ru", "RU", "ru-RU", "ru_RU".
  const bool russian = code.size() >= 2 && Lower(code[0]) == 'r' && Lower(code[1]) == 'u' &&
                       (code.size() == 2 || code[2] == '-' || code[2] == '_');
  // A longer code with the same start does not match: "rus" has neither separator at index 2, so
  // it gives en.
  return russian ? Lang::ru : Lang::en;
}

Lang LocaleManager::StoredLanguage() {
  const Lang device = LanguageOfDevice(GetWorld().Services().Get<SystemLanguage>());
  Preferences* preferences = GetWorld().Services().Get<Preferences>();
  if (!preferences) {
    LogWarning("{0} No preferences store; the device language is used and not remembered", GetGameObject().Name());
    return device;
  }
  if (preferences->HasKey(kLangKey)) {
    const int64_t stored = preferences->GetInt(kLangKey, -1);
    if (stored == static_cast<int64_t>(Lang::en) || stored == static_cast<int64_t>(Lang::ru)) {
      return static_cast<Lang>(stored);
    }
    // Out of range (or not an integer): as if never chosen, so the player gets a table.
    LogWarning("{0} Stored \"{1}\" is not a language; chosen again from the device", GetGameObject().Name(), kLangKey);
  }
  // Stored before any table is read, so a later fallback to English is not remembered and the next
  // start tries this language again.
  preferences->SetInt(kLangKey, static_cast<int64_t>(device));
  return device;
}

void LocaleManager::Init() { StartRoutine(InitializeCoroutine()); }

Routine LocaleManager::InitializeCoroutine() {
  currentLanguage_ = StoredLanguage();
  // Shared ownership keeps the record alive across the waits, since the awaited routine holds its
  // own copy of the pointer.
  auto data = std::make_shared<LocaleData>();
  co_await LoadLanguageData(currentLanguage_, data);
  if (data->LanguageCode.empty() && currentLanguage_ != Lang::en) {
    LogError("Can't load locale {0}. Try to load English", LangCode(currentLanguage_));
    co_await LoadLanguageData(Lang::en, data);
    // If English fails too, the first choice stays current and OnInitDone reports false.
    if (!data->LanguageCode.empty()) currentLanguage_ = Lang::en;
  }
  bool loaded = false;
  if (const std::optional<Lang> tableLanguage = LangFromCode(data->LanguageCode)) {
    InitLocaleDictionary(data.get());
    // The table's own code decides: a table requested as ru that says en makes en current.
    currentLanguage_ = *tableLanguage;
    loaded = true;
  }
  OnInitDone.Raise(loaded);
}

Routine LocaleManager::LoadLanguageData(Lang lang, std::shared_ptr<LocaleData> out) {
  co_await NextFrame();
  ReadLanguageData(lang, *out);
}

void LocaleManager::ReadLanguageData(Lang lang, LocaleData& out) {
  const std::string_view code = LangCode(lang);
  const std::string name = std::string(Constants::LOCALE_FILE_PREFIX) + std::string(code) + "JSON";
  std::optional<LocaleData> table;
  LoadSettingsFile(table, name, source_);
  if (table && LangFromCode(table->LanguageCode)) {
    out.LanguageCode = std::move(table->LanguageCode);
    out.Data = std::move(table->Data);
    return;
  }
  // A table must say which language it is: one that does not counts as none at all.
  if (table) LogError("{0} has LanguageCode \"{1}\", which is neither en nor ru", name, table->LanguageCode);
  // Wipes whatever the record held, because callers recognise a failed read by its empty
  // LanguageCode.
  out = LocaleData();
  LogError("Can't load Language Data with Lang = {0}", code);
}

bool LocaleManager::SetLanguage(Lang lang) {
  // Read into a local record, so a missing or empty table returns before the dictionary, language
  // or preference is touched.
  LocaleData data;
  ReadLanguageData(lang, data);
  const std::optional<Lang> tableLanguage = LangFromCode(data.LanguageCode);
  if (!tableLanguage || data.Data.empty()) return false;
  InitLocaleDictionary(&data);
  currentLanguage_ = *tableLanguage;
  if (Preferences* preferences = GetWorld().Services().Get<Preferences>()) {
    preferences->SetInt(kLangKey, static_cast<int64_t>(currentLanguage_));
  }
  OnLanguageChangedEvent.Raise();
  return true;
}

void LocaleManager::InitLocaleDictionary(const LocaleData* data) {
  if (!data || data->Data.empty()) return;
  // Built aside and moved in whole, so no key of the previous language lingers.
  LocaleDictionary dictionary;
  dictionary.reserve(data->Data.size());
  for (const LocaleEntry& entry : data->Data) {
    if (entry.SID.empty()) continue;
    if (!dictionary.try_emplace(entry.SID, entry.LString).second) {
      LogWarning("Language table {0}: key {1} appears again; the first text is kept", data->LanguageCode, entry.SID);
    }
  }
  CurrentLocaleDictionary = std::move(dictionary);
}

std::string LocaleManager::Get(std::string_view sid) const {
  if (sid.empty()) return {};
  // The query is trimmed, not the table's keys: " SID_PLAY " finds "SID_PLAY". White space alone
  // becomes an empty key, which InitLocaleDictionary does not store, so the result is empty.
  const std::string_view key = Trim(sid);
  if (CurrentLocaleDictionary) {
    if (const auto it = CurrentLocaleDictionary->find(key); it != CurrentLocaleDictionary->end()) return it->second;
  }
  return std::string(key);
}

}  // namespace pigmenta
