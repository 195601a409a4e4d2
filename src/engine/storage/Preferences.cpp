/*
 * Loads the whole preferences table into a map when the store opens, answers reads from that map
 * and sends changes to the database as well as to the map. Opening has three outcomes: a working
 * database, a fresh one after a damaged file was moved aside, or a store with no database that may
 * hold rows read from the file. A null database_ marks the last kind, and each write path tests it
 * before touching the disk. Outside a batch a change goes to the database first and then to
 * values_; inside one it goes to values_ and pending_, and the outermost EndBatch writes pending_
 * in one transaction. NoteWrite turns each write's outcome into the return value, saveProblem_,
 * the log line and the event.
 */
#include "engine/storage/Preferences.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesDatabase.h"

namespace pigmenta {
namespace {

constexpr std::string_view kDamagedSuffix = ".damaged";
// Both loops over copy numbers stop below this, so 999 is the highest number used.
constexpr int kMaxDamagedCopies = 1000;
// These end NoteWrite's log line. A failed set leaves the new value in memory alone, while a
// failed removal leaves the old row on disk, to be loaded again.
constexpr std::string_view kLostAtExit = "it will be lost at exit";
constexpr std::string_view kComesBack = "it will come back at the next start";

// The first copy has no number: n = 1 gives "x.damaged", n = 2 gives "x.damaged2".
std::string DamagedCopyName(const std::string& path, int n) {
  return path + std::string(kDamagedSuffix) + (n == 1 ? std::string() : std::to_string(n));
}

// A damaged database is moved aside whole (with its journal files) so the player's next
// progress is kept in a fresh store while the old bytes stay for recovery.
std::string MoveDamagedFileAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return {};
  std::string aside = DamagedCopyName(path, 1);
  for (int n = 2; fs::exists(aside, error) && n < kMaxDamagedCopies; ++n) aside = DamagedCopyName(path, n);
  // The main file moves first: if that fails, the journal files have not been touched and still
  // sit beside their database.
  fs::rename(path, aside, error);
  if (error) return {};
  // SQLite finds a journal by the database's name plus the suffix, so "x-wal" must become
  // "x.damaged-wal" to stay with its file, and must not be left beside the fresh "x".
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
  }
  return aside;
}

// An SQLite URI that reads the main file alone, ignoring a journal that cannot be opened
// (its last commits are missing from this view, so it is only ever read).
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    // These three characters have a meaning in a URI and would cut or change the path: "a?b#1"
    // becomes "file:a%3Fb%231?immutable=1".
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{0:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// What one attempt to open gave. A null database means it failed, and then failure and error say
// why and values is empty.
struct Opened {
  std::unique_ptr<PreferencesDatabase> database;
  std::map<std::string, PreferenceValue, std::less<>> values;
  PreferencesOpenFailure failure = PreferencesOpenFailure::None;
  std::string error;
};

Opened OpenAndRead(const std::string& path, PreferencesDatabase::Mode mode, const std::string& vfs) {
  Opened opened;
  // SQLite takes an empty name as a request for a temporary database that vanishes on close, so it
  // would seem to save and keep nothing.
  if (path.empty()) {
    opened.failure = PreferencesOpenFailure::Unavailable;
    opened.error = "no file name";
    return opened;
  }
  opened.database = PreferencesDatabase::Open(path, mode, vfs, opened.error, opened.failure);
  if (!opened.database) return opened;
  const bool read = opened.database->ReadAll([&opened](std::string key, PreferenceValue value) {
    opened.values.emplace(std::move(key), std::move(value));
  });
  // A damaged page can hide from the quick check and show only when the rows are read.
  if (!read) {
    // The message and kind live in the database object, so they are copied out before reset
    // destroys it. The reset also closes the file, which lets Open move it aside, and clearing the
    // values drops a half-read set of rows.
    opened.error = opened.database->LastError();
    opened.failure = opened.database->LastFailure();
    opened.database.reset();
    opened.values.clear();
  }
  return opened;
}

}  // namespace

Preferences::Preferences(std::string path, std::unique_ptr<PreferencesDatabase> database)
    : path_(std::move(path)), database_(std::move(database)) {}

// Defined here because destroying database_ needs the complete PreferencesDatabase type, which the
// header only declares. It writes nothing, so a batch still open at this point is dropped.
Preferences::~Preferences() = default;

std::unique_ptr<Preferences> Preferences::Open(const std::string& path, const std::string& vfs) {
  Opened opened = OpenAndRead(path, PreferencesDatabase::Mode::ReadWrite, vfs);
  if (opened.failure == PreferencesOpenFailure::Damaged) {
    if (const std::string aside = MoveDamagedFileAside(path); !aside.empty()) {
      LogError("Preferences: \"{0}\" is damaged ({1}); it was kept as \"{2}\" and a new store was started", path,
               opened.error, aside);
      // The old file is gone from this path, so the read-write open creates a new one. If this
      // fails too, its own failure replaces the first and the fallback below deals with it.
      opened = OpenAndRead(path, PreferencesDatabase::Mode::ReadWrite, vfs);
    }
  }
  if (opened.database) {
    std::unique_ptr<Preferences> store(new Preferences(path, std::move(opened.database)));
    store->values_ = std::move(opened.values);
    return store;
  }
  // Whatever else went wrong, the file may hold the player's progress: it stays untouched.
  const bool mayRead = opened.failure == PreferencesOpenFailure::Unavailable && !path.empty();
  std::unique_ptr<Preferences> store =
      mayRead ? ReadOnlyFallback(path, vfs, opened.error) : std::unique_ptr<Preferences>(new Preferences(path, nullptr));
  LogError("Preferences: cannot use \"{0}\" ({1}); the file is left as it is, using an in-memory store{2}, changes "
           "will not be kept",
           path, opened.error, store->values_.empty() ? "" : " read from it");
  // With no database, this text is what makes NoteWrite return false; a store from InMemory leaves
  // it empty and reports success.
  store->saveProblem_ = opened.error;
  return store;
}

std::unique_ptr<Preferences> Preferences::ReadOnlyFallback(const std::string& path, const std::string& vfs,
                                                           const std::string& reason) {
  std::unique_ptr<Preferences> store(new Preferences(path, nullptr));
  Opened opened = OpenAndRead(path, PreferencesDatabase::Mode::ReadOnly, vfs);
  // The second try serves a file whose journal cannot be opened. Read-only mode is required here,
  // since only that mode accepts URIs.
  if (!opened.database) opened = OpenAndRead(ImmutableUri(path), PreferencesDatabase::Mode::ReadOnly, vfs);
  if (opened.database) {
    // Only the rows are taken. The connection closes with this function, and database_ stays null
    // so nothing can be written.
    store->values_ = std::move(opened.values);
  } else if (opened.failure != PreferencesOpenFailure::None) {
    LogWarning("Preferences: \"{0}\" cannot be read either ({1}); this run starts from an empty store", path,
               opened.error.empty() ? reason : opened.error);
  }
  return store;
}

std::optional<std::vector<PreferenceEntry>> Preferences::ReadIntactCopy(const std::string& path) {
  Opened opened = OpenAndRead(path, PreferencesDatabase::Mode::ReadOnly, {});
  // Nothing and an empty list differ: an intact store without rows gives an empty list.
  if (!opened.database) return std::nullopt;
  std::vector<PreferenceEntry> entries;
  entries.reserve(opened.values.size());
  for (auto& [key, value] : opened.values) entries.push_back({key, std::move(value)});
  return entries;
}

std::vector<std::string> Preferences::DamagedCopies(const std::string& path) {
  std::vector<std::string> copies;
  if (path.empty()) return copies;
  std::error_code error;
  for (int n = 1; n < kMaxDamagedCopies; ++n) {
    std::string copy = DamagedCopyName(path, n);
    // Numbers are handed out from the lowest free one, so the first gap ends the search.
    if (!std::filesystem::is_regular_file(copy, error)) break;
    copies.push_back(std::move(copy));
  }
  return copies;
}

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::unique_ptr<Preferences>(new Preferences({}, nullptr));
}

// The pointer leads into values_: it stays good while other keys are added, but not after this key
// is erased.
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

bool Preferences::NoteWrite(bool saved, std::string_view what, std::string_view consequence) {
  // Callers pass true when there is no database, so the answer comes from saveProblem_, and a
  // fallback store does not log or raise the event again for each write.
  if (!database_) return saveProblem_.empty();
  if (saved) {
    saveProblem_.clear();
    return true;
  }
  saveProblem_ = database_->LastError();
  LogError("Preferences: cannot save {0} in \"{1}\" ({2}); {3}", what, path_, saveProblem_, consequence);
  // Outside a batch this runs before the caller updates values_, so a handler that reads the key
  // still gets the old value.
  OnSaveFailed.Raise(saveProblem_);
  return false;
}

void Preferences::Remember(std::string_view key, PreferenceValue value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

bool Preferences::Store(std::string_view key, PreferenceValue value) {
  if (batchDepth_ > 0) {
    // A later change to the same key replaces the earlier one, so the batch writes only its final
    // state. The value is copied here because the next line moves it away.
    pending_.insert_or_assign(std::string(key), value);
    Remember(key, std::move(value));
    return true;
  }
  // The disk comes first: a value the game goes on with but that was never written must
  // at least leave a line saying so.
  const bool saved = NoteWrite(!database_ || database_->Write(key, value), fmt::format("\"{0}\"", key), kLostAtExit);
  Remember(key, std::move(value));
  return saved;
}

bool Preferences::SetMany(std::span<const PreferenceEntry> entries) {
  // Also protects the message below, which needs a first entry and subtracts one from the size.
  if (entries.empty()) return saveProblem_.empty();
  if (batchDepth_ > 0) {
    for (const PreferenceEntry& entry : entries) Store(entry.key, entry.value);
    return true;
  }
  const bool saved = NoteWrite(!database_ || database_->WriteMany(entries),
                               fmt::format("\"{0}\" and {1} more", entries.front().key, entries.size() - 1), kLostAtExit);
  for (const PreferenceEntry& entry : entries) Remember(entry.key, entry.value);
  return saved;
}

bool Preferences::ReplaceAll(std::span<const PreferenceEntry> entries) {
  // Changes gathered earlier in an open batch would otherwise be written over the restored rows
  // when it ends. The batch itself stays open and gathers anew.
  pending_.clear();
  const bool saved =
      NoteWrite(!database_ || database_->WriteMany(entries, {}, /*replaceAll=*/true), "a restored store", kLostAtExit);
  values_.clear();
  for (const PreferenceEntry& entry : entries) Remember(entry.key, entry.value);
  return saved;
}

bool Preferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return true;
  if (batchDepth_ > 0) {
    // A key set and then deleted in one batch ends as a removal; removing a row that never reached
    // the disk succeeds.
    pending_.insert_or_assign(std::string(key), std::nullopt);
    values_.erase(it);
    return true;
  }
  const bool saved = NoteWrite(!database_ || database_->Delete(key), fmt::format("the removal of \"{0}\"", key), kComesBack);
  values_.erase(it);
  return saved;
}

bool Preferences::DeleteAll() {
  pending_.clear();
  const bool saved = NoteWrite(!database_ || database_->DeleteAll(), "the removal of every key", kComesBack);
  values_.clear();
  return saved;
}

bool Preferences::EndBatch() {
  PG_ASSERT(batchDepth_ > 0);
  // With two nested batches the first call lowers the depth to 1 and returns true with nothing
  // written yet; the second reaches 0 and writes.
  if (batchDepth_ <= 0 || --batchDepth_ > 0) return true;
  return WritePending();
}

bool Preferences::WritePending() {
  if (pending_.empty()) return saveProblem_.empty();
  std::vector<PreferenceEntry> writes;
  std::vector<std::string> removals;
  for (auto& [key, value] : pending_) {
    if (value) {
      writes.push_back({key, std::move(*value)});
    } else {
      removals.push_back(key);
    }
  }
  // Cleared before the write, so a failed batch is not tried again; its values remain in values_
  // for this run.
  pending_.clear();
  // Names one key and counts the rest: two writes and one removal give the first written key "and
  // 2 more". The check for an empty batch above keeps the count from wrapping below zero.
  const std::string what = fmt::format("\"{0}\" and {1} more", writes.empty() ? removals.front() : writes.front().key,
                                       writes.size() + removals.size() - 1);
  return NoteWrite(!database_ || database_->WriteMany(writes, removals), what, kLostAtExit);
}

void Preferences::Save() {}

// Lists what is in memory, including changes still in a batch or whose write failed.
std::vector<PreferenceEntry> Preferences::All() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

}  // namespace pigmenta
