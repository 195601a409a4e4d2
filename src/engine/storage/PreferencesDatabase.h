#pragma once
// PreferencesDatabase: the SQLite file behind Preferences. One table, one row per key; the
// value column has no declared type, so an integer stays an integer and a text stays a
// text. Every write runs as its own transaction (autocommit), or several writes as one
// (WriteMany), in a WAL journal with synchronous=FULL: once a write returns it is on disk,
// and survives a kill or a power cut. Only Preferences uses this class; it keeps no copy of
// the values itself.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/storage/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pigmenta {

/// Why a file could not be opened. Only Damaged means the bytes themselves are bad; every
/// other reason leaves a file that may still hold the player's progress.
enum class PreferencesOpenFailure {
  None,
  Damaged,      ///< SQLite finds it corrupt or not a database, or the quick check fails
  NewerLayout,  ///< written by a newer layout of the table
  Unavailable,  ///< anything else: a full disk, a read-only file, a journal that cannot open
};

class PreferencesDatabase {
 public:
  /// How Open treats the file.
  enum class Mode { ReadWrite, ReadOnly };

  /// Opens (or, read-write, creates) the database file at `path`, sets up its journal and
  /// checks that it is whole. Gives nothing, with the reason in `error` and its kind in
  /// `failure`, when the file cannot be used. `vfs` names a registered SQLite VFS (empty:
  /// the default), so tests can put a faulty disk under the store.
  static std::unique_ptr<PreferencesDatabase> Open(const std::string& path, Mode mode, const std::string& vfs,
                                                   std::string& error, PreferencesOpenFailure& failure);

  PreferencesDatabase(const PreferencesDatabase&) = delete;
  PreferencesDatabase& operator=(const PreferencesDatabase&) = delete;
  ~PreferencesDatabase();

  /// Calls `visit` once per stored row, in key order. Rows whose value is neither an integer
  /// nor a text (a file edited by hand) are skipped with a warning line. False when the rows
  /// cannot all be read; LastFailure then tells whether the file is damaged.
  bool ReadAll(const std::function<void(std::string key, PreferenceValue value)>& visit);
  /// Inserts or replaces one row and commits.
  bool Write(std::string_view key, const PreferenceValue& value);
  /// Inserts or replaces every row of `entries` and removes every key of `removals` in one
  /// transaction (after removing all rows when `replaceAll`): all of it is on disk
  /// afterwards, or (false) none of it.
  bool WriteMany(std::span<const PreferenceEntry> entries, std::span<const std::string> removals = {},
                 bool replaceAll = false);
  /// Removes one row and commits; removing an absent key succeeds.
  bool Delete(std::string_view key);
  /// Removes every row and commits.
  bool DeleteAll();

  /// SQLite's message for the last failed call.
  std::string LastError() const;
  /// The kind of the last failure, by SQLite's result code.
  PreferencesOpenFailure LastFailure() const { return lastFailure_; }

 private:
  explicit PreferencesDatabase(sqlite3* db);
  bool PrepareStatements(std::string& error);
  bool Bind(std::string_view key, const PreferenceValue& value);
  bool Run(sqlite3_stmt* statement);
  void NoteFailure();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string lastError_;
  PreferencesOpenFailure lastFailure_ = PreferencesOpenFailure::None;
};

}  // namespace pigmenta
