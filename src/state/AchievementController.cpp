/*
 * Tracks achievement counts against goals, draws the rewards and moves permanent achievements
 * through their levels. Initialization takes the settings and any stored progress, then opens
 * missing or continuable permanent records and redraws the daily set when the day has advanced.
 * After that, counts are updated and met goals claimed by UID, both working on the same progress
 * records. Claiming a permanent achievement opens its next valid level at once, while a claimed
 * daily one stays consumed until a later initialization replaces the set.
 */
#include "state/AchievementController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pigmenta {
namespace {

// Halves to the even neighbour (the default rounding mode).
int32_t RoundHalfEven(float value) {
  const float rounded = std::nearbyint(value);
  // The negated test also catches NaN, which fails every comparison and so ends up at the minimum.
  if (!(rounded >= static_cast<float>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
  // The int32 maximum becomes 2147483648 as a float, so the strict comparison is what keeps the
  // cast below in range.
  if (!(rounded < static_cast<float>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

// Counts only grow by small steps, but a stored count near the limit must not wrap negative.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The level after a stored one; a stored level at the limit has none.
int32_t NextLevel(int32_t level) { return level < std::numeric_limits<int32_t>::max() ? level + 1 : -1; }

}  // namespace

AchievementController::AchievementController(const WallClock& clock, uint64_t seed) : clock_(clock), rnd_(seed) {}

void AchievementController::Init(const AchievementSettings& settings, const AchievementProgressData* progress) {
  settings_ = settings;
  // Without stored progress everything starts from an empty record set.
  progress_ = progress ? *progress : AchievementProgressData{};
  // Both steps draw from the same generator, so swapping them changes what a given seed produces.
  InitPermanent();
  InitDaily();
}

bool AchievementController::ValidateAchievement(const AchievementInfo* achInfo, int32_t level, bool daily) {
  if (!achInfo || level < 0 || level >= static_cast<int32_t>(achInfo->Levels.size())) return false;
  const AchievementLevelInfo& item = achInfo->Levels[static_cast<size_t>(level)];
  if (!item.IsValid()) return false;
  // A daily goal is drawn between I1 and I2, and the reward formula divides by their difference,
  // so an empty range is rejected here.
  if (daily && item.Goal->I2 <= item.Goal->I1) return false;
  if (achInfo->UID == kCompleteLevelLessXMoves && !(item.AdditionalCoef > 0.0f)) return false;
  return true;
}

// Places the reward in its range where the goal lies in its own. With goals 10 to 30 and rewards
// 50 to 100, a goal of 20 is 50 percent of the way and gives 75.
int32_t AchievementController::DailyRewardAmount(const AchievementLevelInfo& item, const Resource& reward,
                                                 int32_t goal) {
  const IntInt amount = reward.Amount.value_or(IntInt{});
  const float b = static_cast<float>(amount.I1);
  const float c = static_cast<float>(amount.I2);
  const float d = static_cast<float>(item.Goal->I1);
  const float e = static_cast<float>(item.Goal->I2);
  const float f = static_cast<float>(goal);
  const float value = b + (f - d) / ((e - d) / 100.0f) * ((c - b) / 100.0f);
  // A reward without an upper amount (or one below the lower) is a fixed reward of I1.
  return RoundHalfEven(std::clamp(value, b, std::max(b, c)));
}

// Divides the goal by the coefficient for the one UID that uses it; other UIDs get 0. A goal of 5
// with coefficient 2 gives 2.5, rounded to 2.
int32_t AchievementController::AdditionalInfo(std::string_view uid, const AchievementLevelInfo& item, int32_t goal) {
  if (uid != kCompleteLevelLessXMoves || !(item.AdditionalCoef > 0.0f)) return 0;
  return RoundHalfEven(static_cast<float>(goal) / item.AdditionalCoef);
}

// The list must not be empty. The result refers into the settings, so callers build their own
// Resource from it.
const Resource& AchievementController::DrawReward(const AchievementLevelInfo& item) {
  const int count = static_cast<int>(item.PossibleReward.size());
  return item.PossibleReward[static_cast<size_t>(rnd_.Range(0, count))];
}

const AchievementInfo* AchievementController::FindPermanentInfo(std::string_view uid) const {
  const auto found = std::find_if(settings_.Permanent.begin(), settings_.Permanent.end(),
                                  [uid](const AchievementInfo& info) { return info.UID == uid; });
  return found == settings_.Permanent.end() ? nullptr : &*found;
}

// Indexes Levels and reads Goal unchecked: the record's level must have passed ValidateAchievement
// first. A count of 12 moving to a goal of 25 continues as 12 of 25.
void AchievementController::InitPermanentAchievementLevel(AchievementProgress& record, const AchievementInfo& info) {
  const AchievementLevelInfo& item = info.Levels[static_cast<size_t>(record.Level)];
  IntInt progress = record.Progress.value_or(IntInt{});
  // The count is kept: the goals of a chain are totals, not steps.
  progress.I2 = item.Goal->I1;
  record.Progress = progress;
  record.additionalInfo = AdditionalInfo(info.UID, item, progress.I2);
  const Resource& reward = DrawReward(item);
  record.Reward = Resource(reward.Type, reward.Value());
  record.Consumed = false;
}

// Records not yet consumed keep their stored goal and reward, even when the settings now differ.
void AchievementController::InitPermanent() {
  for (const AchievementInfo& info : settings_.Permanent) {
    auto existing = std::find_if(progress_.Permanent.begin(), progress_.Permanent.end(),
                                 [&info](const AchievementProgress& each) { return each.UID == info.UID; });
    if (existing == progress_.Permanent.end()) {
      AchievementProgress record(info.UID);
      if (!ValidateAchievement(&info, 0)) continue;
      InitPermanentAchievementLevel(record, info);
      progress_.Permanent.push_back(std::move(record));
      continue;
    }
    // A settings update that added levels continues a finished chain.
    if (existing->Consumed && ValidateAchievement(&info, NextLevel(existing->Level))) {
      // The level must advance first, because the call below reads it from the record.
      ++existing->Level;
      InitPermanentAchievementLevel(*existing, info);
    }
  }
}

void AchievementController::InitDaily() {
  const LocalDateTime now = clock_.Now();
  // The same day, or a clock set back to an earlier one, keeps the current set.
  if (progress_.DailyGenerated.DayNumber() >= now.DayNumber()) return;
  progress_.Daily.clear();
  // Leaves the date unstamped, so a later Init on the same day can still generate a set.
  if (settings_.Daily.empty()) return;
  std::vector<const AchievementInfo*> pool;
  for (const AchievementInfo& info : settings_.Daily) pool.push_back(&info);
  for (int32_t turn = 0; turn < settings_.DailyCount && !pool.empty(); ++turn) {
    const size_t index = static_cast<size_t>(rnd_.Range(0, static_cast<int>(pool.size())));
    const AchievementInfo* info = pool[index];
    // Removing the entry prevents drawing it twice; info stays valid because it points into the
    // settings, not into this list.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    if (!ValidateAchievement(info, 0, true)) continue;  // an invalid draw uses up its turn
    const AchievementLevelInfo& item = info->Levels.front();
    AchievementProgress record(info->UID);
    const int32_t goal = rnd_.Range(item.Goal->I1, item.Goal->I2);
    record.Progress = IntInt{0, goal};
    const Resource& reward = DrawReward(item);
    record.Reward = Resource(reward.Type, DailyRewardAmount(item, reward, goal));
    record.additionalInfo = AdditionalInfo(info->UID, item, goal);
    progress_.Daily.push_back(std::move(record));
  }
  progress_.DailyGenerated = now;
}

// Returns whether the goal is met now, not whether this call met it: 8 of 10 plus 3 gives true,
// and so does each later addition. With set, the count is replaced and may drop.
bool AchievementController::UpdateProgress(std::string_view uid, int32_t value, bool set) {
  AchievementProgress* record = progress_.Find(uid);
  if (!record || !record->Progress) return false;
  IntInt& progress = *record->Progress;
  progress.I1 = set ? value : SaturatingAdd(progress.I1, value);
  return progress.I1 >= progress.I2;
}

bool AchievementController::ClaimReward(std::string_view uid) {
  bool isDaily = false;
  AchievementProgress* record = progress_.Find(uid, &isDaily);
  if (!record || !record->Validate() || record->Consumed || record->Progress->I1 < record->Progress->I2) return false;
  // Stays set when no next level follows, which is how InitPermanent recognizes a finished chain.
  record->Consumed = true;
  if (isDaily) return true;
  const AchievementInfo* info = FindPermanentInfo(uid);
  // Rejects both a null info, when the settings no longer list the UID, and the -1 that marks no
  // next level.
  if (ValidateAchievement(info, NextLevel(record->Level))) {
    ++record->Level;
    // Overwrites Reward with the next level's, so a caller must read the earned reward before
    // claiming. If the kept count already meets the new goal, that level can be claimed straight
    // away.
    InitPermanentAchievementLevel(*record, *info);
  }
  return true;
}

}  // namespace pigmenta
