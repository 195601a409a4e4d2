#include "engine/storage/PreferencesDatabase.h"

#include <sqlite3.h>

#include <charconv>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// The table's layout, kept in the file's user_version. A file from a newer game is left
// alone rather than written with rows it might not expect.
constexpr int kLayoutVersion = 1;
// Another process (a second copy of the game) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// A text column's bytes; the length is asked after the text, as SQLite requires.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLite's verdict on a failed call: only corruption means the bytes are bad.
PreferencesOpenFailure Classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? PreferencesOpenFailure::Damaged
                                                               : PreferencesOpenFailure::Unavailable;
}

// Why a freshly opened file must not be used; an empty message when it may.
struct SetUpResult {
  PreferencesOpenFailure failure = PreferencesOpenFailure::None;
  std::string message;
};

SetUpResult Failed(sqlite3* db) { return {Classify(sqlite3_extended_errcode(db)), Message(db)}; }

// Runs a statement that yields one row and gives its first column as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) out = ColumnText(statement, 0);
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW;
}

// The check lists its findings one per line under a heading; one finding is enough for a
// log line.
std::string FirstProblem(const std::string& report) {
  size_t start = 0;
  while (report.compare(start, 3, "***") == 0 && report.find('\n', start) != std::string::npos) {
    start = report.find('\n', start) + 1;
  }
  return report.substr(start, report.find('\n', start) - start);
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Checks the integrity and layout of a freshly opened file before anything writes to it,
// then (read-write) sets up the journal and the table.
SetUpResult SetUp(sqlite3* db, const std::string& path, PreferencesDatabase::Mode mode) {
  const bool writable = mode == PreferencesDatabase::Mode::ReadWrite;
  std::string check;
  if (!QueryText(db, "PRAGMA quick_check", check)) return Failed(db);
  if (check != "ok") return {PreferencesOpenFailure::Damaged, "the file is damaged: " + FirstProblem(check)};
  // A file SQLite will only read (a read-only file, a header that forbids writing, known
  // once the header has been read) is kept as it is: its rows are the player's progress.
  if (writable && sqlite3_db_readonly(db, "main") == 1) {
    return {PreferencesOpenFailure::Unavailable, "the file is read-only"};
  }

  std::string versionText;
  if (!QueryText(db, "PRAGMA user_version", versionText)) return Failed(db);
  int version = 0;
  std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
  if (version > kLayoutVersion) {
    return {PreferencesOpenFailure::NewerLayout,
            fmt::format("the file was written by a newer version (layout {0})", version)};
  }
  if (!writable) {
    if (version == kLayoutVersion) return {};
    return {PreferencesOpenFailure::Unavailable, "the file holds no preferences yet"};
  }
  std::string journal;
  if (!QueryText(db, "PRAGMA journal_mode=WAL", journal)) return Failed(db);
  if (journal != "wal") {
    LogWarning("Preferences: \"{0}\" cannot use a WAL journal (it uses {1}); writes stay durable",
               path, journal);
  }
  if (!Exec(db, "PRAGMA synchronous=FULL")) return Failed(db);
  // An existing file of this layout already has its table; opening it writes nothing.
  if (version == kLayoutVersion) return {};

  const std::string createTable = fmt::format(
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
      " WITHOUT ROWID;"
      "PRAGMA user_version = {0};"
      "COMMIT;",
      kLayoutVersion);
  if (!Exec(db, createTable.c_str())) {
    SetUpResult result = Failed(db);
    Exec(db, "ROLLBACK");
    return result;
  }
  return {};
}

// Resets a statement when the call that stepped it returns, so its bound key (bound
// without a copy) never outlives the call.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;
  ~StatementReset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

}  // namespace

PreferencesDatabase::PreferencesDatabase(sqlite3* db) : db_(db) {}

PreferencesDatabase::~PreferencesDatabase() {
  for (sqlite3_stmt* statement : {selectAll_, upsert_, deleteOne_, deleteAll_}) {
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db_);
}

std::unique_ptr<PreferencesDatabase> PreferencesDatabase::Open(const std::string& path, Mode mode,
                                                               const std::string& vfs, std::string& error,
                                                               PreferencesOpenFailure& failure) {
  sqlite3* raw = nullptr;
  // The store is used from the main thread only, so SQLite's own locking is not needed.
  // Read-only opens take URIs, so the fallback can ask for a view that ignores the journal.
  const int access =
      mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, access | SQLITE_OPEN_NOMUTEX, vfs.empty() ? nullptr : vfs.c_str());
  // Owns the handle from here, so it is closed on every early return.
  std::unique_ptr<PreferencesDatabase> database(new PreferencesDatabase(raw));
  if (rc != SQLITE_OK) {
    error = Message(raw);
    failure = raw ? Classify(sqlite3_extended_errcode(raw)) : PreferencesOpenFailure::Unavailable;
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  SetUpResult setUp = SetUp(raw, path, mode);
  if (setUp.message.empty() && !database->PrepareStatements(setUp.message)) setUp.failure = Classify(sqlite3_extended_errcode(raw));
  failure = setUp.failure;
  error = std::move(setUp.message);
  if (!error.empty()) return nullptr;
  return database;
}

bool PreferencesDatabase::PrepareStatements(std::string& error) {
  const struct {
    const char* sql;
    sqlite3_stmt** statement;
  } statements[] = {
      {"SELECT key, value FROM preferences ORDER BY key", &selectAll_},
      {"INSERT INTO preferences (key, value) VALUES (?1, ?2)"
       " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
       &upsert_},
      {"DELETE FROM preferences WHERE key = ?1", &deleteOne_},
      {"DELETE FROM preferences", &deleteAll_},
  };
  bool ok = true;
  for (const auto& [sql, statement] : statements) {
    ok = ok && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
                   SQLITE_OK;
  }
  if (!ok) error = Message(db_);
  return ok;
}

bool PreferencesDatabase::ReadAll(
    const std::function<void(std::string key, PreferenceValue value)>& visit) {
  StatementReset reset(selectAll_);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    std::string key = ColumnText(selectAll_, 0);
    switch (sqlite3_column_type(selectAll_, 1)) {
      case SQLITE_INTEGER:
        visit(std::move(key), PreferenceValue(std::int64_t{sqlite3_column_int64(selectAll_, 1)}));
        break;
      case SQLITE_TEXT: visit(std::move(key), PreferenceValue(ColumnText(selectAll_, 1))); break;
      default:
        LogWarning("Preferences: key \"{0}\" holds neither an integer nor a text; ignored", key);
        break;
    }
  }
  if (rc != SQLITE_DONE) NoteFailure();
  return rc == SQLITE_DONE;
}

bool PreferencesDatabase::Bind(std::string_view key, const PreferenceValue& value) {
  bool bound = BindText(upsert_, 1, key);
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    bound = bound && sqlite3_bind_int64(upsert_, 2, *number) == SQLITE_OK;
  } else {
    bound = bound && BindText(upsert_, 2, std::get<std::string>(value));
  }
  if (!bound) NoteFailure();
  return bound;
}

bool PreferencesDatabase::Write(std::string_view key, const PreferenceValue& value) {
  StatementReset reset(upsert_);
  return Bind(key, value) && Run(upsert_);
}

bool PreferencesDatabase::WriteMany(std::span<const PreferenceEntry> entries, std::span<const std::string> removals,
                                    bool replaceAll) {
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    NoteFailure();
    return false;
  }
  bool written = true;
  if (replaceAll) {
    StatementReset reset(deleteAll_);
    written = Run(deleteAll_);
  }
  for (const std::string& key : written ? removals : std::span<const std::string>()) {
    StatementReset reset(deleteOne_);
    written = BindText(deleteOne_, 1, key) && Run(deleteOne_);
    if (!written) break;
  }
  for (const PreferenceEntry& entry : written ? entries : std::span<const PreferenceEntry>()) {
    StatementReset reset(upsert_);
    written = Bind(entry.key, entry.value) && Run(upsert_);
    if (!written) break;
  }
  if (written && Exec(db_, "COMMIT")) return true;
  if (written) NoteFailure();
  // A failed COMMIT may already have rolled back; a second rollback then fails harmlessly.
  Exec(db_, "ROLLBACK");
  return false;
}

bool PreferencesDatabase::Delete(std::string_view key) {
  StatementReset reset(deleteOne_);
  if (!BindText(deleteOne_, 1, key)) {
    NoteFailure();
    return false;
  }
  return Run(deleteOne_);
}

bool PreferencesDatabase::DeleteAll() {
  StatementReset reset(deleteAll_);
  return Run(deleteAll_);
}

std::string PreferencesDatabase::LastError() const { return lastError_; }

bool PreferencesDatabase::Run(sqlite3_stmt* statement) {
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  // Read the message now: resetting the statement may replace it.
  NoteFailure();
  return false;
}

void PreferencesDatabase::NoteFailure() {
  lastError_ = Message(db_);
  lastFailure_ = Classify(sqlite3_extended_errcode(db_));
}

}  // namespace pigmenta
