/*
 * Reads and writes the player profile, counters and time stamps through the preferences store,
 * which Store() looks up among the world's services. Loading first lets a set-aside copy replace
 * the live store, then unscrambles the profile text with a key made of an identifier kept in that
 * same store and a suffix from the settings; saving scrambles with the same key. Awake loads those
 * settings, so it has to run before a profile is read or written under keys other than the
 * defaults. Transactions nest by a depth count that the achievement file's code also consults.
 */
#include "state/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Uuid.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/Preferences.h"
#include "state/AchievementsManager.h"
#include "state/BinarySerializer.h"
#include "state/Persistence.h"
#include "state/ProfileScrambler.h"
#include "state/SaveLoadFileUtils.h"
#include "state/UserProfileAccess.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(SaveManager)
PG_EXPORT_COMPONENT(SaveManager)

namespace {

bool IsBlank(std::string_view text) {
  // Empty text counts as blank, since all_of is true for an empty range. The cast matters because
  // isspace is undefined for a negative char, which bytes above 127 can be.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

void SaveManager::Awake() { settings_ = SaveSettings::Load(); }

Preferences* SaveManager::Store() const {
  Preferences* store = GetWorld().Services().Get<Preferences>();
  if (!store) LogError("{0} SaveManager: no preferences store, nothing read or written", GetGameObject().Name());
  return store;
}

std::string SaveManager::DataFolderPath() const {
  AppFolders* folders = GetWorld().Services().Get<AppFolders>();
  if (!folders) {
    LogError("{0} SaveManager: no data folder, the achievement file is not used", GetGameObject().Name());
    return {};
  }
  return folders->DataFolder() + "/";
}

std::string SaveManager::ProfileKey(Preferences& store) const {
  std::string install = store.GetString(settings_.InstallKeyName);
  if (install.empty()) {
    install = NewUuidText();
    // Stored before the key is used: a profile scrambled under an identifier that was not kept
    // could not be read with the one made next time.
    store.SetString(settings_.InstallKeyName, install);
  }
  return install + settings_.ProfileKeySuffix;
}

std::unique_ptr<UserProfile> SaveManager::LoadUserProfile() {
  Preferences* store = Store();
  if (!store) return nullptr;
  // Comes before the text is fetched, because a restore replaces the store's keys, the profile and
  // the install identifier among them.
  RestoreSetAsideStore();
  const std::string stored = store->GetString(kUserProfileKey);
  if (IsBlank(stored)) return nullptr;

  std::string failure;
  std::optional<UserProfile> profile = ProfileScrambler::Unscramble(stored, ProfileKey(*store), failure);
  if (!profile) {
    LogError("User cant be parsed");
    LogError("{0}", failure);
    KeepUnreadableCopy(*store, stored);
    return nullptr;
  }
  return std::make_unique<UserProfile>(std::move(*profile));
}

std::optional<UserProfile> SaveManager::ProfileIn(const std::vector<PreferenceEntry>& entries) const {
  // A missing key and a value that is not a string both read as empty text, which the check below
  // turns into no profile.
  const auto text = [&entries](std::string_view key) -> std::string {
    for (const PreferenceEntry& entry : entries) {
      if (entry.key != key) continue;
      const auto* value = std::get_if<std::string>(&entry.value);
      return value ? *value : std::string();
    }
    return {};
  };
  const std::string install = text(settings_.InstallKeyName);
  const std::string stored = text(kUserProfileKey);
  // Unlike ProfileKey, this makes no identifier when there is none: a fresh one could not match
  // the key the stored profile was scrambled with.
  if (install.empty() || IsBlank(stored)) return std::nullopt;
  std::string failure;
  return ProfileScrambler::Unscramble(stored, install + settings_.ProfileKeySuffix, failure);
}

// Earlier versions set an intact store aside as damaged on any error at opening (a full
// disk, say), and the player started again at level 1 while their progress sat beside the
// new store. Such a copy passes the quick check; a really damaged one does not.
bool SaveManager::RestoreSetAsideStore() {
  Preferences* store = Store();
  if (!store || !store->IsPersistent()) return false;
  const std::optional<UserProfile> live = ProfileIn(store->All());
  // TotalLevel decides and CurrentLevel only breaks ties: (12, 3) beats (11, 9), and (12, 4) beats
  // (12, 3). The comparison is strict, so a copy equal to the live profile does not replace it;
  // when `b` is empty, any readable profile wins.
  const auto further = [](const UserProfile& a, const std::optional<UserProfile>& b) {
    return !b || std::pair(a.TotalLevel, a.CurrentLevel) > std::pair(b->TotalLevel, b->CurrentLevel);
  };
  // Starting from the live profile means a copy has to beat both it and the copies accepted
  // before; bestPath stays empty when none does.
  std::optional<UserProfile> best = live;
  std::vector<PreferenceEntry> bestEntries;
  std::string bestPath;
  for (const std::string& path : Preferences::DamagedCopies(store->Path())) {
    std::optional<std::vector<PreferenceEntry>> entries = Preferences::ReadIntactCopy(path);
    if (!entries) continue;
    const std::optional<UserProfile> profile = ProfileIn(*entries);
    if (!profile || !further(*profile, best)) continue;
    best = profile;
    bestEntries = std::move(*entries);
    bestPath = path;
  }
  if (bestPath.empty()) return false;
  if (!store->ReplaceAll(bestEntries)) return false;
  LogWarning("the progress kept in {0} (level {1}) is intact and further on than the live store's; it was restored",
             bestPath, best->TotalLevel);
  return true;
}

// The next save overwrites "USER_PROFILE": the unreadable text is the player's only copy of
// their progress, kept for recovery. A text already kept is not kept twice.
void SaveManager::KeepUnreadableCopy(Preferences& store, const std::string& text) const {
  std::string key;
  for (int copy = 1; copy <= kMaxUnreadableCopies; ++copy) {
    // The first copy takes the bare key, the second "_2" and the last "_5". The loop stops at the
    // first free key; when all five hold other texts, `key` is left at the fifth and the write
    // below replaces what it held.
    key = copy == 1 ? std::string(kUnreadableProfileKey) : fmt::format("{0}_{1}", kUnreadableProfileKey, copy);
    if (!store.HasKey(key)) break;
    if (store.GetString(key) == text) return;
  }
  store.SetString(key, text);
  LogWarning("the unreadable profile is kept under {0}", key);
}

void SaveManager::SaveUserProfile(const UserProfile* user) {
  if (!user) return;
  Preferences* store = Store();
  if (!store) return;
  store->SetString(kUserProfileKey, ProfileScrambler::Scramble(*user, ProfileKey(*store)));
}

// Keeps the store it opened the batch on, so the destructor closes the batch on that same one.
// Without a SaveManager or a store, store_ stays null and both ends do nothing.
SaveManager::Transaction::Transaction(SaveManager* save) : save_(save), store_(save ? save->Store() : nullptr) {
  if (!store_) return;
  store_->BeginBatch();
  ++save_->transactionDepth_;
}

SaveManager::Transaction::~Transaction() {
  if (store_) save_->EndTransaction(*store_);
}

void SaveManager::Save(const UserProfile* user) {
  AchievementsManager* achievements = GetWorld().Services().Get<AchievementsManager>();
  // Without an achievements front the progress is null, so only the profile is saved and the
  // achievement file is left as it is.
  Save(user, achievements ? achievements->GetProgress() : nullptr);
}

void SaveManager::Save(const UserProfile* user, const AchievementProgressData* progress) {
  SaveUserProfile(user);
  if (progress) SetAchievementProgressData(progress);
}

bool SaveManager::IsHandShown() const {
  const Preferences* store = Store();
  return store && store->GetInt(kIsHandShownKey) == 1;
}

void SaveManager::SetRateGameTime() { WriteTime(kRateGameTimeKey, GetWorld().Clock().Now()); }

void SaveManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  const UserProfileAccess* access = GetWorld().Services().Get<UserProfileAccess>();
  // With no profile access registered, nothing is saved at all, the achievement progress included.
  if (!access) return;
  Save(access->Get());
}

int32_t SaveManager::ReadCount(std::string_view key) const {
  const Preferences* store = Store();
  if (!store) return 0;
  const int64_t value = store->GetInt(key);
  // Checked while still 64 bits wide, before the cast could change the value: 2147483647 passes,
  // 2147483648 and -1 read as 0.
  if (value < 0 || value > std::numeric_limits<int32_t>::max()) {
    LogWarning("{0} holds {1}, out of range; it counts as 0", key, value);
    return 0;
  }
  return static_cast<int32_t>(value);
}

void SaveManager::WriteInt(std::string_view key, int32_t value) {
  if (Preferences* store = Store()) store->SetInt(key, value);
}

LocalDateTime SaveManager::ReadTime(std::string_view key) const {
  const Preferences* store = Store();
  return store ? Persistence::GetTimeFromPersistByKey(store, key) : Persistence::kZeroDate;
}

void SaveManager::WriteTime(std::string_view key, const LocalDateTime& time) {
  if (Preferences* store = Store()) Persistence::SaveTimeToPersist(store, key, time);
}

}  // namespace pigmenta
