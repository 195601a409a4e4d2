#pragma once
// Small achievement settings for the tests: levels and chains built in one line each.

#include <string>
#include <vector>

#include "config/SettingsRecords.h"

namespace pigmenta::testing {

/// A level with goal `goal` (a range for daily ones) and one reward of `reward` gems (a range
/// when `rewardMax` is given).
inline AchievementLevelInfo AchLevel(int32_t goal, int32_t goalMax, int32_t reward, int32_t rewardMax = 0,
                                     float coef = 1.0f) {
  AchievementLevelInfo level;
  level.Goal = IntInt{goal, goalMax};
  level.AdditionalCoef = coef;
  Resource res(ResType::GEMS, reward);
  res.Amount = IntInt{reward, rewardMax};
  level.PossibleReward.push_back(res);
  return level;
}

/// A permanent chain with goals `goals` paying 10, 20, 30 ... gems.
inline AchievementInfo Chain(std::string uid, const std::vector<int32_t>& goals, float coef = 1.0f) {
  AchievementInfo info;
  info.UID = std::move(uid);
  for (size_t i = 0; i < goals.size(); ++i) {
    info.Levels.push_back(AchLevel(goals[i], 0, static_cast<int32_t>(10 * (i + 1)), 0, coef));
  }
  return info;
}

/// A daily entry: goals drawn from [goalMin, goalMax), rewards scaled in [rewardMin, rewardMax].
inline AchievementInfo DailyEntry(std::string uid, int32_t goalMin, int32_t goalMax, int32_t rewardMin,
                                  int32_t rewardMax, float coef = 1.0f) {
  AchievementInfo info;
  info.UID = std::move(uid);
  info.Levels.push_back(AchLevel(goalMin, goalMax, rewardMin, rewardMax, coef));
  return info;
}

}  // namespace pigmenta::testing
