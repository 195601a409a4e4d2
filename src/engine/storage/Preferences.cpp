#include "engine/storage/Preferences.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesDatabase.h"

namespace pigmenta {
namespace {

void LogFallback(const std::string& path, const std::string& reason) {
  LogError(
      "Preferences: cannot use \"{0}\" ({1}); using an in-memory store, changes will not be kept",
      path, reason);
}

// A damaged database is moved aside whole (with its journal files) so the player's next
// progress is kept in a fresh store while the old bytes stay for recovery. Files that are
// fine but not ours to use (a newer game's layout, a folder) are never moved.
std::string MoveDamagedFileAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return {};
  std::string aside = path + ".damaged";
  for (int n = 2; fs::exists(aside, error) && n < 1000; ++n) aside = path + ".damaged" + std::to_string(n);
  fs::rename(path, aside, error);
  if (error) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
  }
  return aside;
}

bool IsNewerLayout(const std::string& error) { return error.find("newer version") != std::string::npos; }

}  // namespace

Preferences::Preferences(std::string path, std::unique_ptr<PreferencesDatabase> database)
    : path_(std::move(path)), database_(std::move(database)) {}

Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::Open(const std::string& path) {
  std::string error;
  if (auto store = TryOpen(path, error)) return store;
  if (!IsNewerLayout(error)) {
    if (const std::string aside = MoveDamagedFileAside(path); !aside.empty()) {
      LogError("Preferences: \"{0}\" is damaged ({1}); it was kept as \"{2}\" and a new store was started", path,
               error, aside);
      std::string retryError;
      if (auto fresh = TryOpen(path, retryError)) return fresh;
      error = retryError;
    }
  }
  LogFallback(path, error);
  return InMemory();
}

std::unique_ptr<Preferences> Preferences::TryOpen(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no file name";
    return nullptr;
  }
  auto database = PreferencesDatabase::Open(path, error);
  if (!database) return nullptr;
  std::map<std::string, PreferenceValue, std::less<>> values;
  const bool read = database->ReadAll([&values](std::string key, PreferenceValue value) {
    values.emplace(std::move(key), std::move(value));
  });
  // A damaged page can hide from the quick check and show only when the rows are read.
  if (!read) {
    error = database->LastError();
    return nullptr;
  }
  std::unique_ptr<Preferences> store(new Preferences(path, std::move(database)));
  store->values_ = std::move(values);
  return store;
}

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::unique_ptr<Preferences>(new Preferences({}, nullptr));
}

const PreferenceValue* Preferences::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int64_t Preferences::GetInt(std::string_view key, std::int64_t defaultValue) const {
  const PreferenceValue* value = Find(key);
  const auto* number = value ? std::get_if<std::int64_t>(value) : nullptr;
  return number ? *number : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const PreferenceValue* value = Find(key);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool Preferences::SetInt(std::string_view key, std::int64_t value) {
  return Store(key, PreferenceValue(value));
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  return Store(key, PreferenceValue(std::string(value)));
}

bool Preferences::Store(std::string_view key, PreferenceValue value) {
  // The disk comes first: a value the game goes on with but that was never written must
  // at least leave a line saying so.
  const bool saved = !database_ || database_->Write(key, value);
  if (!saved) {
    LogError("Preferences: cannot save \"{0}\" in \"{1}\" ({2}); it will be lost at exit", key,
             path_, database_->LastError());
  }
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return saved;
}

bool Preferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return true;
  const bool saved = !database_ || database_->Delete(key);
  if (!saved) {
    LogError(
        "Preferences: cannot delete \"{0}\" from \"{1}\" ({2}); it will come back at the next "
        "start",
        key, path_, database_->LastError());
  }
  values_.erase(it);
  return saved;
}

bool Preferences::DeleteAll() {
  const bool saved = !database_ || database_->DeleteAll();
  if (!saved) {
    LogError(
        "Preferences: cannot delete the keys in \"{0}\" ({1}); they will come back at the next "
        "start",
        path_, database_->LastError());
  }
  values_.clear();
  return saved;
}

void Preferences::Save() {}

std::vector<PreferenceEntry> Preferences::All() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

}  // namespace pigmenta
