#pragma once
// Preferences: the durable key-value store of the player's choices and the game's saved
// state. A key holds either a 64-bit integer or a text; reading it as the other kind gives
// the caller's default. Keys are compared byte for byte and may be any text, including
// text that came from outside (every query binds it as a parameter).
//
// Durability: each Set or Delete is committed to the SQLite file before it returns, so it
// survives the process being killed right after. Reads come from an in-memory copy loaded
// when the store opens, so they cost no disk access.
//
// A damaged file is moved aside whole ("<file>.damaged", with an error line) and a fresh
// store takes its place, so the player's progress from now on is kept and the old bytes stay
// for recovery. When the file cannot be used at all (no folder, a newer game's layout, a
// folder in its place) Open logs an "[ERROR] ..." line and gives a store that keeps values in
// memory only, so the game runs on; IsPersistent tells the two apart.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pigmenta {

class PreferencesDatabase;

/// A stored preference: a 64-bit integer or a text (bytes, normally UTF-8).
using PreferenceValue = std::variant<std::int64_t, std::string>;

/// One key with its value, as All() lists them.
struct PreferenceEntry {
  std::string key;
  PreferenceValue value;
  bool operator==(const PreferenceEntry&) const = default;
};

class Preferences {
 public:
  /// Opens (or creates) the store in the database file at `path`. Never fails: on any
  /// problem it logs an error line naming the file and the reason, and gives a store kept in
  /// memory only. The caller owns the store.
  static std::unique_ptr<Preferences> Open(const std::string& path);
  /// A store kept in memory only (tests, runs that must leave no trace).
  static std::unique_ptr<Preferences> InMemory();

  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;
  ~Preferences();

  /// The integer stored under `key`; `defaultValue` when the key is absent or holds a text.
  std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
  /// Stores an integer under `key`, replacing a value of either kind, and commits it.
  /// False (with an error line) when the disk write failed; the value is still kept for
  /// the rest of the session.
  bool SetInt(std::string_view key, std::int64_t value);

  /// The text stored under `key`; `defaultValue` when the key is absent or holds an integer.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  /// Stores a text under `key`, replacing a value of either kind, and commits it. Same
  /// failure rule as SetInt.
  bool SetString(std::string_view key, std::string_view value);

  /// Whether `key` holds a value of either kind.
  bool HasKey(std::string_view key) const;
  /// Removes `key` and commits; removing an absent key does nothing and succeeds.
  bool DeleteKey(std::string_view key);
  /// Removes every key and commits.
  bool DeleteAll();
  /// Kept for callers that flush before a pause: every write is already committed, so
  /// there is nothing left to do.
  void Save();

  /// Every key with its value, ordered by key (byte order), for state dumps.
  std::vector<PreferenceEntry> All() const;

  /// False for a store kept in memory only (made by InMemory, or the fallback of Open).
  bool IsPersistent() const { return database_ != nullptr; }
  /// The database file; empty for a store kept in memory only.
  const std::string& Path() const { return path_; }

 private:
  Preferences(std::string path, std::unique_ptr<PreferencesDatabase> database);
  static std::unique_ptr<Preferences> TryOpen(const std::string& path, std::string& error);
  bool Store(std::string_view key, PreferenceValue value);
  const PreferenceValue* Find(std::string_view key) const;

  std::string path_;
  std::unique_ptr<PreferencesDatabase> database_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace pigmenta
