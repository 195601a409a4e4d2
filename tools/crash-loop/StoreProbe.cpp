/*
 * Turns a store file on disk into one StoreSnapshot through two separate reads: SQLite's own
 * integrity check when asked for, then a copy of the preference entries. The entries give the
 * stamps and counters directly, while the profile must first be unscrambled with a key built from
 * another entry. A stage that cannot go on returns what was gathered so far, with later fields at
 * their defaults.
 */
#include "StoreProbe.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/storage/Preferences.h"
#include "state/ProfileScrambler.h"
#include "state/SaveManager.h"
#include "state/SaveSettings.h"

namespace pigmenta::crashloop {
namespace {

// A missing key and a value of another type both give an empty string, so callers cannot tell them
// apart.
std::string TextOf(const std::vector<PreferenceEntry>& entries, std::string_view key) {
  for (const PreferenceEntry& entry : entries) {
    if (entry.key == key) {
      const auto* text = std::get_if<std::string>(&entry.value);
      return text ? *text : std::string();
    }
  }
  return {};
}

int64_t IntOf(const std::vector<PreferenceEntry>& entries, std::string_view key) {
  for (const PreferenceEntry& entry : entries) {
    if (entry.key == key) {
      const auto* number = std::get_if<std::int64_t>(&entry.value);
      return number ? *number : 0;
    }
  }
  return 0;
}

// An empty result means the check passed. Messages are copied into the string before the handle
// closes, because SQLite owns the originals.
std::string IntegrityProblem(const std::string& path) {
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    // The game may hold a lock while it writes, so wait up to 5 seconds instead of failing at once
    // as busy.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(db);
    } else if (sqlite3_step(statement) != SQLITE_ROW) {
      problem = sqlite3_errmsg(db);
    } else {
      // A sound database answers with the single row "ok"; otherwise the first row already
      // describes a problem, so one step is enough.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      if (!text || std::string(text) != "ok") problem = text ? text : "no answer";
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close_v2(db);
  return problem;
}

}  // namespace

StoreSnapshot ReadStore(const std::string& path, bool checkIntegrity) {
  StoreSnapshot snapshot;
  std::error_code error;
  snapshot.exists = std::filesystem::is_regular_file(path, error);
  if (!snapshot.exists) return snapshot;
  if (checkIntegrity) {
    snapshot.problem = IntegrityProblem(path);
    snapshot.intact = snapshot.problem.empty();
  }
  const std::optional<std::vector<PreferenceEntry>> entries = Preferences::ReadIntactCopy(path);
  if (!entries) {
    // A message from the full check says more, so it is kept.
    if (snapshot.problem.empty()) snapshot.problem = "the store does not pass the quick check";
    snapshot.intact = false;
    return snapshot;
  }
  const SaveSettings settings = SaveSettings::Load();
  snapshot.profileText = TextOf(*entries, SaveManager::kUserProfileKey);
  snapshot.giftDate = TextOf(*entries, SaveManager::kSubGiftTakenLastDateKey);
  snapshot.seriesCount = IntOf(*entries, SaveManager::kNumCompletedLevelsForSeriesKey);
  snapshot.dailyBonusTaken = TextOf(*entries, SaveManager::kDailyBonusLastTakenKey);
  const std::string install = TextOf(*entries, settings.InstallKeyName);
  // The stamps and counters above stay filled, but profileReadable remains false.
  if (snapshot.profileText.empty() || install.empty()) return snapshot;
  std::string failure;
  const std::optional<UserProfile> profile =
      ProfileScrambler::Unscramble(snapshot.profileText, install + settings.ProfileKeySuffix, failure);
  if (!profile) return snapshot;
  snapshot.profileReadable = true;
  snapshot.currentLevel = profile->CurrentLevel;
  snapshot.totalLevel = profile->TotalLevel;
  if (const Resource* gems = profile->Find(ResType::GEMS)) snapshot.gems = gems->Value();
  if (const Resource* health = profile->Find(ResType::HEALTH)) snapshot.health = health->Value();
  return snapshot;
}

}  // namespace pigmenta::crashloop
