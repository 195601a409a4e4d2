#pragma once
// PreferencesDatabase: the SQLite file behind Preferences. One table, one row per key; the
// value column has no declared type, so an integer stays an integer and a text stays a
// text. Every write runs as its own transaction (autocommit) in a WAL journal with
// synchronous=FULL: once a write returns it is on disk, and survives a kill or a power cut.
// Only Preferences uses this class; it keeps no copy of the values itself.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pigmenta {

class PreferencesDatabase {
 public:
  /// Opens or creates the database file at `path`, sets up its journal and checks that it
  /// is whole. Gives nothing, with the reason in `error`, when the file cannot be opened, is
  /// not a database, is damaged, or was made by a newer layout of the table.
  static std::unique_ptr<PreferencesDatabase> Open(const std::string& path, std::string& error);

  PreferencesDatabase(const PreferencesDatabase&) = delete;
  PreferencesDatabase& operator=(const PreferencesDatabase&) = delete;
  ~PreferencesDatabase();

  /// Calls `visit` once per stored row, in key order. Rows whose value is neither an integer
  /// nor a text (a file edited by hand) are skipped with a warning line.
  bool ReadAll(const std::function<void(std::string key, PreferenceValue value)>& visit);
  /// Inserts or replaces one row and commits.
  bool Write(std::string_view key, const PreferenceValue& value);
  /// Removes one row and commits; removing an absent key succeeds.
  bool Delete(std::string_view key);
  /// Removes every row and commits.
  bool DeleteAll();

  /// SQLite's message for the last failed call.
  std::string LastError() const;

 private:
  explicit PreferencesDatabase(sqlite3* db);
  bool PrepareStatements(std::string& error);
  bool Run(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string lastError_;
};

}  // namespace pigmenta
