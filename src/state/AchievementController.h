#pragma once
// AchievementController: the rules of the achievements, apart from any scene. It owns the
// progress record (AchievementProgressData) and changes it: permanent achievements walk a
// chain of levels whose goals are cumulative (the count is never reset), daily ones are drawn
// afresh on the first start of each calendar day from the settings' pool, each with a goal
// drawn from a range and a reward scaled to that goal.
//
// The achievements front (AchievementsManager) feeds it the game's events, pays claimed
// rewards and saves the record; the panels read the record through the front.
//
// A settings level the rules could not use is never set up (ValidateAchievement): one
// without a goal or rewards, a daily level whose goal range is empty (the reward formula
// divides by its width), or a shot-limit level with no positive AdditionalCoef (the limit
// divides by it). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "config/SettingsRecords.h"
#include "engine/core/Random.h"
#include "engine/time/WallClock.h"
#include "state/AchievementProgressData.h"

namespace pigmenta {

class AchievementController {
 public:
  /// The counters and the settings identifiers they feed.
  static constexpr std::string_view kPlayXTimes = "PlayXTimes";
  static constexpr std::string_view kCompleteXLevels = "CompleteXLevels";
  static constexpr std::string_view kCompleteLevelLessXMoves = "CompleteLevelLessXMoves";
  static constexpr std::string_view kDestroyXPolygons = "DestroyXPolygons";
  static constexpr std::string_view kPlayXDaysInRow = "PlayXDaysInRow";
  static constexpr std::string_view kPlayXWeeksInRow = "PlayXWeeksInRow";

  /// `clock` must outlive the controller; `seed` seeds its draws.
  AchievementController(const WallClock& clock, uint64_t seed);

  /// Keeps the settings, takes `progress` (a new empty record when none), then brings the
  /// permanent chains up to the settings and draws today's daily list when it is not drawn.
  void Init(const AchievementSettings& settings, const AchievementProgressData* progress);

  AchievementProgressData& Progress() { return progress_; }
  const AchievementProgressData& Progress() const { return progress_; }
  const AchievementSettings& Settings() const { return settings_; }

  /// Sets (or adds to) the count of the record for `uid`; true when it has reached its
  /// goal. False when there is no such record. Claimed records go on counting.
  bool UpdateProgress(std::string_view uid, int32_t value, bool set);
  /// Marks a finished, unclaimed, valid record claimed; a permanent one moves on to its next
  /// level when the settings have one. False (nothing changed) otherwise.
  bool ClaimReward(std::string_view uid);
  /// As AchievementProgressData::Find: the permanent record first.
  AchievementProgress* FindAchievementProgress(std::string_view uid) { return progress_.Find(uid); }

  /// Whether level `level` of `achInfo` can be set up (see the header comment); `daily`
  /// also asks for a usable goal range.
  static bool ValidateAchievement(const AchievementInfo* achInfo, int32_t level, bool daily = false);
  /// The reward of a daily goal `goal` drawn from `item`'s range, for the reward range
  /// `reward`: scaled linearly from Amount.I1 at the lowest goal towards Amount.I2, clamped
  /// to that range and rounded to the nearest integer, halves to even. `item` must be valid
  /// for a daily draw.
  static int32_t DailyRewardAmount(const AchievementLevelInfo& item, const Resource& reward, int32_t goal);
  /// The shot limit of "CompleteLevelLessXMoves": the goal divided by AdditionalCoef, rounded
  /// to the nearest integer, halves to even; 0 for other achievements.
  static int32_t AdditionalInfo(std::string_view uid, const AchievementLevelInfo& item, int32_t goal);

 private:
  void InitPermanent();
  void InitDaily();
  void InitPermanentAchievementLevel(AchievementProgress& record, const AchievementInfo& info);
  const Resource& DrawReward(const AchievementLevelInfo& item);
  const AchievementInfo* FindPermanentInfo(std::string_view uid) const;

  const WallClock& clock_;
  Random rnd_;
  AchievementSettings settings_;
  AchievementProgressData progress_;
};

}  // namespace pigmenta
