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
// Opening never throws an intact file away. Only a file SQLite calls corrupt or not a
// database, or one that fails the quick check, is damaged: it is moved aside whole
// ("<file>.damaged", with an error line) and a fresh store takes its place, so the player's
// progress from now on is kept and the old bytes stay for recovery (ReadIntactCopy offers a
// set-aside file back). Any other failure (a full disk, a read-only file, a journal that
// cannot be opened, no folder, a newer game's layout) leaves the file exactly as it is: Open
// logs an "[ERROR] ..." line and gives a store kept in memory, filled from a read-only view
// of the file where one can be had, and SaveProblem says why nothing is being saved. The
// next start tries the file again.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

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
  /// memory (see the top of this file). `vfs` names a registered SQLite VFS (empty: the
  /// default); tests put a faulty disk there. The caller owns the store.
  static std::unique_ptr<Preferences> Open(const std::string& path, const std::string& vfs = {});
  /// The rows of the store file at `path`, read without writing anything, when it passes
  /// the quick check; nothing otherwise (no line logged: callers try several files).
  static std::optional<std::vector<PreferenceEntry>> ReadIntactCopy(const std::string& path);
  /// The files Open set aside as damaged beside `path`, oldest name first.
  static std::vector<std::string> DamagedCopies(const std::string& path);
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

  /// Stores every entry in one commit: after a kill the file holds all of them or none.
  /// False (with an error line) when the disk write failed; the values are still kept for
  /// the rest of the session.
  bool SetMany(std::span<const PreferenceEntry> entries);
  /// Replaces every key with `entries` in one commit (a restored copy). Same failure rule.
  bool ReplaceAll(std::span<const PreferenceEntry> entries);

  /// Opens a batch: until the matching EndBatch, Set, SetMany and DeleteKey change the
  /// values at once but reach the disk together, in one commit, when the outermost batch
  /// ends. Batches nest. DeleteAll and ReplaceAll drop what is pending and commit at once.
  void BeginBatch() { ++batchDepth_; }
  /// Ends a batch; the outermost writes what it gathered. False (with an error line) when
  /// that write failed; the values still hold for this run.
  bool EndBatch();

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
  /// The database file; empty for a store made by InMemory.
  const std::string& Path() const { return path_; }
  /// Why changes are not reaching the disk: the fallback of Open, or the last write that
  /// failed (cleared by the next one that succeeds). Empty while everything is saved, and
  /// for a store made by InMemory (it never meant to save).
  const std::string& SaveProblem() const { return saveProblem_; }
  /// Raised with the reason when a write fails to reach the disk.
  Event<const std::string&> OnSaveFailed;

 private:
  Preferences(std::string path, std::unique_ptr<PreferencesDatabase> database);
  static std::unique_ptr<Preferences> ReadOnlyFallback(const std::string& path, const std::string& vfs,
                                                       const std::string& reason);
  bool Store(std::string_view key, PreferenceValue value);
  void Remember(std::string_view key, PreferenceValue value);
  bool NoteWrite(bool saved, std::string_view what, std::string_view consequence);
  bool WritePending();
  const PreferenceValue* Find(std::string_view key) const;

  std::string path_;
  std::unique_ptr<PreferencesDatabase> database_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
  std::string saveProblem_;
  int batchDepth_ = 0;
  // What the open batch will write: a value, or none for a removal.
  std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
};

}  // namespace pigmenta
