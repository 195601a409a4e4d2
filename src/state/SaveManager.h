#pragma once
// SaveManager: the save store's front, a component on the game root reached as the game
// root's SaveManager. It keeps the player profile (scrambled, under "USER_PROFILE"), the
// economy's counters and time stamps in the preferences store, and the achievement progress
// in "AchievementProgressData.bytes" in the persistent data folder.
//
// It has no state of its own beyond its keys (SaveSettings): every write goes straight to
// the store (which commits it) or to the file (written atomically), so a kill at any moment
// leaves the previous or the new version readable. Stored integers are range-checked before
// use. It works without a game root, and without a store or data folder (the World's
// services): the call then logs an error line and reads as the default or writes nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "engine/time/WallClock.h"
#include "state/AchievementProgressData.h"
#include "state/SaveSettings.h"
#include "state/UserProfile.h"

namespace pigmenta {

class SaveManager final : public Component {
  PG_COMPONENT(SaveManager)
 public:
  /// Everything the store is given while a transaction is open (the profile the wallet
  /// writes on each change, stamps, counters, by anyone) reaches the disk in one commit when
  /// the outermost one ends: a kill leaves all of it or none. Use it where a stamp or counter
  /// pays into the wallet, or the wallet pays for something stored. The achievement file is
  /// part of it too (SetAchievementProgressData). Reads see the new values at once. Scoped;
  /// a null SaveManager makes a transaction that does nothing.
  class Transaction {
   public:
    explicit Transaction(SaveManager* save);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

   private:
    SaveManager* save_ = nullptr;
    Preferences* store_ = nullptr;
  };

  static constexpr std::string_view kUserProfileKey = "USER_PROFILE";
  /// Where a stored profile that could not be read is copied before anything overwrites it;
  /// later copies of other texts take "..._2", "..._3" and so on, up to kMaxUnreadableCopies.
  static constexpr std::string_view kUnreadableProfileKey = "USER_PROFILE_UNREADABLE";
  static constexpr int kMaxUnreadableCopies = 5;
  /// The achievement progress file's name (with SaveLoadFileUtils' ".bytes").
  static constexpr std::string_view kAchievementFileName = "AchievementProgressData";
  /// The achievement file's next bytes (Base64) while a transaction is putting them in place.
  static constexpr std::string_view kPendingAchievementFileKey = "AchievementProgressDataPending";

  static constexpr std::string_view kNumCompletedLevelsForSeriesKey = "NumCompletedLevelsForSeries";
  static constexpr std::string_view kDailyBonusCountKey = "DailyBonusCount";
  static constexpr std::string_view kAchievWeekStreakKey = "AchievWeekStreak";
  static constexpr std::string_view kIsHandShownKey = "IsHandShown";
  static constexpr std::string_view kRateGameTimeKey = "RateGameTime";
  static constexpr std::string_view kDailyBonusLastTakenKey = "DailyBonusLastTaken";
  static constexpr std::string_view kSubGiftTakenLastDateKey = "SubGiftTakenLastDate";
  static constexpr std::string_view kRestoreHpStartTimeKey = "RestoreHpStartTime";
  static constexpr std::string_view kLastPlayDateKey = "LastPlayDate";
  static constexpr std::string_view kLastDailyBonusShowDateKey = "LastDailyBonusShowDate";

  /// Loads the keys from the built-in "SaveSettingsJSON" (defaults without it).
  void Awake() override;
  /// Replaces the keys (tests, tools). A profile stored under other keys no longer reads.
  void SetSettings(SaveSettings settings) { settings_ = std::move(settings); }
  const SaveSettings& Settings() const { return settings_; }

  /// The stored profile; none when nothing (or only white space) is stored, or when it
  /// cannot be read ("User cant be parsed" and the reason, two error lines; the text is
  /// first copied under kUnreadableProfileKey). A CurrentLevel of 0 or less is unreadable.
  /// First, a store that an earlier game set aside as damaged although it was intact is
  /// offered back: when it holds a profile further on than the live one (or the live one is
  /// missing or unreadable), its keys replace the live ones (RestoreSetAsideStore).
  std::unique_ptr<UserProfile> LoadUserProfile();
  /// Scrambles and stores `user`; nothing for none.
  void SaveUserProfile(const UserProfile* user);
  /// Looks for the most advanced intact store among the set-aside copies and, when it is
  /// further on than the live profile, puts its keys in place of the live ones. True when
  /// it restored one.
  bool RestoreSetAsideStore();
  /// SaveUserProfile, then the achievement file with the progress of the achievements front
  /// registered in the world's services, when there is one.
  void Save(const UserProfile* user);
  /// SaveUserProfile, then the achievement file with `progress` (nothing for none).
  void Save(const UserProfile* user, const AchievementProgressData* progress);

  /// The stored achievement progress: none when the file is missing or empty; none with the
  /// line "Failed to deserialize. Reason: ..." when it is too large, damaged or not the record.
  /// Bytes a transaction committed but had no time to write to the file come first (and are
  /// written to it now).
  std::optional<AchievementProgressData> GetAchievementProgressData();
  /// Replaces the whole file with `data`; nothing for none. False when nothing was written.
  /// Inside a transaction the bytes are committed with the store's other changes and reach
  /// the file when the outermost transaction has committed.
  bool SetAchievementProgressData(const AchievementProgressData* data);

  /// Counters, 0 when never written. A stored value below 0 or beyond 32 bits is out of
  /// range and reads as 0 with a warning line (the daily bonus checks its own upper bound).
  int32_t NumCompletedLevelsForSeries() const { return ReadCount(kNumCompletedLevelsForSeriesKey); }
  void SetNumCompletedLevelsForSeries(int32_t value) { WriteInt(kNumCompletedLevelsForSeriesKey, value); }
  int32_t DailyBonusCount() const { return ReadCount(kDailyBonusCountKey); }
  void SetDailyBonusCount(int32_t value) { WriteInt(kDailyBonusCountKey, value); }
  int32_t AchievWeekStreak() const { return ReadCount(kAchievWeekStreakKey); }
  void SetAchievWeekStreak(int32_t value) { WriteInt(kAchievWeekStreakKey, value); }
  /// True exactly when the stored integer is 1.
  bool IsHandShown() const;
  void SetIsHandShown(bool shown) { WriteInt(kIsHandShownKey, shown ? 1 : 0); }

  /// Time stamps (to the minute; the zero date when never set or unreadable).
  LocalDateTime DailyBonusLastTaken() const { return ReadTime(kDailyBonusLastTakenKey); }
  void SetDailyBonusLastTaken(const LocalDateTime& time) { WriteTime(kDailyBonusLastTakenKey, time); }
  LocalDateTime SubGiftTakenLastDate() const { return ReadTime(kSubGiftTakenLastDateKey); }
  void SetSubGiftTakenLastDate(const LocalDateTime& time) { WriteTime(kSubGiftTakenLastDateKey, time); }
  LocalDateTime RestoreHpStartTime() const { return ReadTime(kRestoreHpStartTimeKey); }
  void SetRestoreHpStartTime(const LocalDateTime& time) { WriteTime(kRestoreHpStartTimeKey, time); }
  LocalDateTime LastPlayDate() const { return ReadTime(kLastPlayDateKey); }
  void SetLastPlayDate(const LocalDateTime& time) { WriteTime(kLastPlayDateKey, time); }
  LocalDateTime LastDailyBonusShowDate() const { return ReadTime(kLastDailyBonusShowDateKey); }
  void SetLastDailyBonusShowDate(const LocalDateTime& time) { WriteTime(kLastDailyBonusShowDateKey, time); }
  /// Stores the wall clock's current local time under "RateGameTime".
  void SetRateGameTime();
  LocalDateTime GetRateGameTime() const { return ReadTime(kRateGameTimeKey); }

  /// Going to the background saves the game root's profile and progress (not on resume).
  void OnApplicationPause(bool paused) override;

 private:
  Preferences* Store() const;
  /// The data folder with a trailing separator; empty (with an error line) without one.
  std::string DataFolderPath() const;
  /// The per-install identifier followed by the suffix; the identifier is made and stored
  /// first when absent.
  std::string ProfileKey(Preferences& store) const;
  void KeepUnreadableCopy(Preferences& store, const std::string& text) const;
  /// Commits the outermost transaction, then writes the achievement file it gathered.
  void EndTransaction(Preferences& store);
  /// Replaces the achievement file with `bytes`; false (with an error line) when it could not.
  bool WriteAchievementFile(std::span<const uint8_t> bytes) const;
  /// The progress of a committed transaction whose file write did not happen, put in place.
  std::optional<AchievementProgressData> TakePendingAchievementProgress();
  /// The profile stored in `entries` (a store's keys), read with these settings' key.
  std::optional<UserProfile> ProfileIn(const std::vector<PreferenceEntry>& entries) const;

  int32_t ReadCount(std::string_view key) const;
  void WriteInt(std::string_view key, int32_t value);
  LocalDateTime ReadTime(std::string_view key) const;
  void WriteTime(std::string_view key, const LocalDateTime& time);

  SaveSettings settings_;
  int transactionDepth_ = 0;
};

}  // namespace pigmenta
