/*
 * Checks the stored form of achievement progress. Find searches the permanent list, then the daily
 * one, and reports through an optional flag which of them answered; Validate accepts a record only
 * when all its parts are usable.
 */
#include <gtest/gtest.h>

#include "state/AchievementProgressData.h"

namespace pigmenta {
namespace {

TEST(AchievementProgressData, FindPrefersThePermanentListAndSaysWhichListAnswered) {
  AchievementProgressData data;
  data.Permanent.emplace_back("Both");
  data.Permanent.back().Level = 1;
  data.Daily.emplace_back("Both");
  data.Daily.emplace_back("DailyOnly");

  // Starts as true, so the false expected next must have been written by Find.
  bool isDaily = true;
  EXPECT_EQ(data.Find("Both", &isDaily), &data.Permanent[0]);
  EXPECT_FALSE(isDaily);
  EXPECT_EQ(data.Find("DailyOnly", &isDaily), &data.Daily[1]);
  EXPECT_TRUE(isDaily);
  EXPECT_EQ(data.Find("Nothing", &isDaily), nullptr);
  // A miss clears the flag too, which the previous call had left true.
  EXPECT_FALSE(isDaily);
  EXPECT_EQ(data.Find("both"), nullptr);  // exact case
  const AchievementProgressData& view = data;
  EXPECT_EQ(view.Find("Both")->Level, 1);
}

TEST(AchievementProgress, ValidateNeedsAUidALevelNotBelowZeroProgressAndReward) {
  AchievementProgress good("PlayXTimes");
  good.Reward = Resource(ResType::GEMS, 5);
  EXPECT_TRUE(good.Validate());
  EXPECT_EQ(good.Progress, (IntInt{0, 0}));

  const struct {
    const char* what;
    void (*spoil)(AchievementProgress&);
  } cases[] = {
      {"empty uid", [](AchievementProgress& p) { p.UID.clear(); }},
      {"blank uid", [](AchievementProgress& p) { p.UID = " \t"; }},
      {"negative level", [](AchievementProgress& p) { p.Level = -1; }},
      {"no progress", [](AchievementProgress& p) { p.Progress.reset(); }},
      {"no reward", [](AchievementProgress& p) { p.Reward.reset(); }},
  };
  for (const auto& c : cases) {
    // Each case spoils a fresh copy, so exactly one thing is wrong at a time.
    AchievementProgress spoilt = good;
    c.spoil(spoilt);
    EXPECT_FALSE(spoilt.Validate()) << c.what;
  }
  EXPECT_FALSE(AchievementProgress().Validate());
}

}  // namespace
}  // namespace pigmenta
