/*
 * Checks the achievement rules with nothing but a clock, a seed, settings and, in some tests,
 * stored progress. Start makes a new controller and runs Init, which continues stored chains and
 * draws or keeps the daily list, so the clock and the settings must be ready before it.
 * UpdateProgress then moves the counts, and ClaimReward consumes a finished record or takes its
 * chain to the next level. The formulas for rewards, shot limits and validation are static and are
 * checked with tables of cases.
 */
#include "state/AchievementController.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/state/AchievementTestSettings.h"

namespace pigmenta {
namespace {

using testing::AchLevel;
using testing::Chain;
using testing::DailyEntry;

// A morning hour, which leaves room for a later start on the same day and for one just after
// midnight less than 24 hours on.
const LocalDateTime kToday{2027, 1, 5, 9, 30, 0};

class AchievementControllerTest : public ::testing::Test {
 protected:
  AchievementControllerTest() { clock.Set(kToday); }
  // Each call stands for one start of the game. It destroys the previous controller, so references
  // taken from that one, including its Progress(), are dead afterwards; copy what has to survive.
  AchievementController& Start(const AchievementProgressData* stored = nullptr, uint64_t seed = 7) {
    controller = std::make_unique<AchievementController>(clock, seed);
    controller->Init(settings, stored);
    return *controller;
  }
  // Looks the record up anew on each call, so checks made after a claim see the current level.
  const AchievementProgress& Record(const char* uid) {
    const AchievementProgress* record = controller->FindAchievementProgress(uid);
    EXPECT_NE(record, nullptr) << uid;
    return *record;
  }

  // Members are destroyed in reverse order, so the clock and the settings handed to the controller
  // outlive it.
  WallClock clock;
  AchievementSettings settings;
  std::unique_ptr<AchievementController> controller;
};

// Goals of a chain are totals: the count carries over to the next level's goal.
TEST_F(AchievementControllerTest, PermanentChainGoalsAreCumulative) {
  // Chain pays 10 gems for the first level and 20 for the second, which are the rewards expected
  // below.
  settings.Permanent = {Chain("CompleteXLevels", {5, 20})};
  AchievementController& rules = Start();
  // The result tells whether the goal is reached: counts 1 to 4 give false, the fifth gives true.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(rules.UpdateProgress("CompleteXLevels", 1, false)) << i;
  EXPECT_FALSE(rules.ClaimReward("CompleteXLevels"));  // not finished yet
  EXPECT_TRUE(rules.UpdateProgress("CompleteXLevels", 1, false));
  EXPECT_EQ(Record("CompleteXLevels").Reward->Value(), 10);
  EXPECT_TRUE(rules.ClaimReward("CompleteXLevels"));
  const AchievementProgress& next = Record("CompleteXLevels");
  EXPECT_EQ(next.Level, 1);
  // The 5 already counted stays, so 15 more are enough for the goal of 20.
  EXPECT_EQ(next.Progress, (IntInt{5, 20}));
  EXPECT_FALSE(next.Consumed);
  EXPECT_EQ(next.Reward->Value(), 20);
  // The last level, claimed, stays claimed at its level; claimed records go on counting.
  EXPECT_TRUE(rules.UpdateProgress("CompleteXLevels", 15, false));
  EXPECT_TRUE(rules.ClaimReward("CompleteXLevels"));
  EXPECT_FALSE(rules.ClaimReward("CompleteXLevels"));
  EXPECT_TRUE(Record("CompleteXLevels").Consumed);
  EXPECT_EQ(Record("CompleteXLevels").Level, 1);
  // Still true for a claimed record, since 21 is not below 20: the result means "at or past the
  // goal", not "finished just now".
  EXPECT_TRUE(rules.UpdateProgress("CompleteXLevels", 1, false));
  EXPECT_EQ(Record("CompleteXLevels").Progress->I1, 21);
}

// A finished chain whose settings gained a level continues at the next start.
TEST_F(AchievementControllerTest, ASettingsUpdateContinuesAFinishedChain) {
  settings.Permanent = {Chain("PlayXTimes", {3})};
  AchievementController& rules = Start();
  rules.UpdateProgress("PlayXTimes", 3, true);
  ASSERT_TRUE(rules.ClaimReward("PlayXTimes"));
  // A copy, not a reference, because the next Start destroys the controller that owns the data.
  const AchievementProgressData stored = rules.Progress();
  settings.Permanent = {Chain("PlayXTimes", {3, 9})};
  Start(&stored);
  // Init moves the consumed record from level 0 to level 1, keeps its count of 3 against the new
  // goal of 9, and makes it claimable again.
  EXPECT_EQ(Record("PlayXTimes").Level, 1);
  EXPECT_EQ(Record("PlayXTimes").Progress, (IntInt{3, 9}));
  EXPECT_FALSE(Record("PlayXTimes").Consumed);
}

TEST_F(AchievementControllerTest, TheDailyRewardScalesWithTheDrawnGoal) {
  struct Case {
    int32_t goal;
    int32_t rewardMin, rewardMax;
    int32_t expected;
  };
  // The reward lies as far into its range as the goal lies into 10..30: goal 20 is halfway, so 5 +
  // 10 * 0.5 = 10. The halves go both ways, 14.5 down and 13.5 up, which rules out plain rounding
  // up as well as cutting off.
  const std::vector<Case> cases = {
      {20, 5, 15, 10}, {10, 5, 15, 5}, {29, 5, 15, 14},  // 14.5 goes to the even 14
      {25, 5, 15, 12},                                     // 12.5 goes to 12
      {27, 5, 15, 14},                                     // 13.5 goes to 14
      {20, 10, 10, 10},                                    // a fixed range
      {20, 10, 0, 10},                                     // no upper amount: a fixed reward
  };
  for (const Case& c : cases) {
    const AchievementLevelInfo item = AchLevel(10, 30, c.rewardMin, c.rewardMax);
    EXPECT_EQ(AchievementController::DailyRewardAmount(item, item.PossibleReward[0], c.goal), c.expected)
        << c.goal << " in " << c.rewardMin << ".." << c.rewardMax;
  }
}

TEST_F(AchievementControllerTest, TheShotLimitRoundsHalvesToEven) {
  struct Case {
    const char* uid;
    int32_t goal;
    float coef;
    int32_t expected;
  };
  // The limit is goal / coefficient: 5 / 2 = 2.5 gives 2, 7 / 2 = 3.5 gives 4, and 4 / 3 gives 1.
  // A UID other than the shot-limit one gets 0.
  const std::vector<Case> cases = {
      {"CompleteLevelLessXMoves", 5, 2.0f, 2}, {"CompleteLevelLessXMoves", 7, 2.0f, 4},
      {"CompleteLevelLessXMoves", 3, 0.5f, 6}, {"CompleteLevelLessXMoves", 4, 3.0f, 1},
      {"PlayXTimes", 5, 2.0f, 0},
  };
  for (const Case& c : cases) {
    const AchievementLevelInfo item = AchLevel(c.goal, 0, 10, 0, c.coef);
    EXPECT_EQ(AchievementController::AdditionalInfo(c.uid, item, c.goal), c.expected) << c.uid << " " << c.goal;
  }
}

// Levels the formulas would divide by zero on are refused, as are incomplete ones.
TEST_F(AchievementControllerTest, ValidateRefusesLevelsTheRulesCannotUse) {
  struct Case {
    const char* what;
    AchievementInfo info;
    int32_t level;
    bool daily;
    bool valid;
  };
  AchievementInfo noReward = Chain("PlayXTimes", {5});
  noReward.Levels[0].PossibleReward.clear();
  AchievementInfo noGoal = Chain("PlayXTimes", {5});
  noGoal.Levels[0].Goal.reset();
  // A daily goal range must have its upper end above its lower one, because the reward formula
  // divides by their difference: 5..5 would give 0. A zero coefficient matters only for the UID
  // whose shot limit divides by it.
  const std::vector<Case> cases = {
      {"permanent level", Chain("PlayXTimes", {5}), 0, false, true},
      {"past the last level", Chain("PlayXTimes", {5}), 1, false, false},
      {"negative level", Chain("PlayXTimes", {5}), -1, false, false},
      {"no reward", noReward, 0, false, false},
      {"no goal", noGoal, 0, false, false},
      {"daily range", DailyEntry("PlayXTimes", 3, 8, 10, 20), 0, true, true},
      {"daily range of one value", DailyEntry("PlayXTimes", 5, 5, 10, 20), 0, true, false},
      {"daily range reversed", DailyEntry("PlayXTimes", 8, 3, 10, 20), 0, true, false},
      {"shot limit without coefficient", Chain("CompleteLevelLessXMoves", {5}, 0.0f), 0, false, false},
      {"daily shot limit without coefficient", DailyEntry("CompleteLevelLessXMoves", 2, 4, 10, 20, 0.0f), 0, true,
       false},
      {"coefficient 0 elsewhere", Chain("PlayXTimes", {5}, 0.0f), 0, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AchievementController::ValidateAchievement(&c.info, c.level, c.daily), c.valid) << c.what;
  }
  // A missing description is an accepted input and simply counts as not valid.
  EXPECT_FALSE(AchievementController::ValidateAchievement(nullptr, 0));
}

// Today's list is drawn once: DailyCount distinct entries, goals inside their ranges; a start
// the same day keeps it, a start the next day replaces it, unclaimed rewards and all.
TEST_F(AchievementControllerTest, TheDailyListIsDrawnOncePerCalendarDay) {
  settings.DailyCount = 2;
  settings.Daily = {DailyEntry("PlayXTimes", 3, 8, 10, 25), DailyEntry("DestroyXPolygons", 800, 3000, 10, 30),
                    DailyEntry("CompleteXLevels", 2, 5, 15, 30)};
  AchievementController& rules = Start();
  const AchievementProgressData& drawn = rules.Progress();
  ASSERT_EQ(drawn.Daily.size(), 2u);
  // An entry that has been drawn is not drawn again for the same list.
  EXPECT_NE(drawn.Daily[0].UID, drawn.Daily[1].UID);
  for (const AchievementProgress& record : drawn.Daily) {
    const AchievementInfo& info = *std::find_if(settings.Daily.begin(), settings.Daily.end(),
                                                [&](const AchievementInfo& each) { return each.UID == record.UID; });
    const IntInt goal = *info.Levels[0].Goal;
    EXPECT_GE(record.Progress->I2, goal.I1) << record.UID;
    // The upper end is excluded: a range of 3 to 8 gives goals from 3 to 7.
    EXPECT_LT(record.Progress->I2, goal.I2) << record.UID;
    EXPECT_EQ(record.Progress->I1, 0) << record.UID;
    EXPECT_TRUE(record.Validate()) << record.UID;
  }
  EXPECT_EQ(drawn.DailyGenerated, kToday);

  // Copied because drawn refers into the controller that the next Start replaces.
  AchievementProgressData stored = drawn;
  // Also marks the list: a redraw would set this count back to 0, so the comparison below can tell
  // a kept list from a new one.
  stored.Daily[0].Progress->I1 = stored.Daily[0].Progress->I2;  // finished, never claimed
  clock.Set({2027, 1, 5, 23, 59, 0});
  // Another seed than the first start's, so that an unwanted redraw does not simply repeat the
  // same list.
  EXPECT_EQ(Start(&stored, 99).Progress().Daily, stored.Daily);
  // Only 14 hours and 31 minutes after the list was drawn, so it is the calendar date that
  // decides, not 24 hours gone by.
  clock.Set({2027, 1, 6, 0, 1, 0});
  const AchievementProgressData& redrawn = Start(&stored, 99).Progress();
  ASSERT_EQ(redrawn.Daily.size(), 2u);
  for (const AchievementProgress& record : redrawn.Daily) EXPECT_EQ(record.Progress->I1, 0) << record.UID;
  EXPECT_EQ(redrawn.DailyGenerated, (LocalDateTime{2027, 1, 6, 0, 1, 0}));
}

// An invalid draw uses up its turn; a pool of invalid entries leaves an empty list for today.
TEST_F(AchievementControllerTest, InvalidDailyEntriesUseUpTheirTurns) {
  settings.DailyCount = 3;
  // One entry for each way to fail: an empty range, a reversed range, and a shot limit with
  // coefficient 0. Three turns meet three refusals.
  settings.Daily = {DailyEntry("PlayXTimes", 5, 5, 10, 25), DailyEntry("CompleteXLevels", 4, 2, 15, 30),
                    DailyEntry("CompleteLevelLessXMoves", 2, 4, 15, 30, 0.0f)};
  const AchievementProgressData& drawn = Start().Progress();
  EXPECT_TRUE(drawn.Daily.empty());
  // The stamp is set even though nothing was drawn, so the day counts as done.
  EXPECT_EQ(drawn.DailyGenerated, kToday);
}

// The same seed draws the same list, so scripted runs are reproducible.
TEST_F(AchievementControllerTest, TheSameSeedDrawsTheSameList) {
  settings.DailyCount = 2;
  settings.Daily = {DailyEntry("PlayXTimes", 3, 8, 10, 25), DailyEntry("DestroyXPolygons", 800, 3000, 10, 30),
                    DailyEntry("CompleteXLevels", 2, 5, 15, 30), DailyEntry("PlayXDaysInRow", 1, 3, 5, 9)};
  const std::vector<AchievementProgress> first = Start(nullptr, 1234).Progress().Daily;
  EXPECT_EQ(Start(nullptr, 1234).Progress().Daily, first);
  // Guards against a draw that ignores its seed, which would pass the check above. The keys keep
  // the drawing order, and 20 seeds must give at least two different ones.
  std::set<std::string> lists;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    std::string key;
    for (const AchievementProgress& record : Start(nullptr, seed).Progress().Daily) key += record.UID + ",";
    lists.insert(key);
  }
  EXPECT_GT(lists.size(), 1u);
}

// A UID standing in both lists always resolves to the permanent record.
TEST_F(AchievementControllerTest, AUidInBothListsMovesOnlyThePermanentRecord) {
  settings.Permanent = {Chain("PlayXTimes", {5})};
  settings.DailyCount = 1;
  // The range 3 to 4 can only give the goal 3, so the three steps below would finish the daily
  // record if they reached it.
  settings.Daily = {DailyEntry("PlayXTimes", 3, 4, 10, 25)};
  AchievementController& rules = Start();
  ASSERT_EQ(rules.Progress().Daily.size(), 1u);
  rules.UpdateProgress("PlayXTimes", 3, false);
  EXPECT_EQ(rules.Progress().Permanent[0].Progress->I1, 3);
  EXPECT_EQ(rules.Progress().Daily[0].Progress->I1, 0);
  EXPECT_FALSE(rules.ClaimReward("PlayXTimes"));  // the permanent one is not finished
}

TEST_F(AchievementControllerTest, StoredRecordsThatCannotBeTrustedAreNeverClaimed) {
  settings.Permanent = {Chain("PlayXTimes", {5})};
  AchievementProgressData stored;
  AchievementProgress broken("PlayXTimes");
  // The count is past the goal, so the record looks finished; only the missing reward keeps it
  // from being claimed.
  broken.Progress = IntInt{9, 5};
  broken.Level = 0;  // no reward: not a record the rules made
  stored.Permanent = {broken};
  AchievementController& rules = Start(&stored);
  EXPECT_FALSE(rules.ClaimReward("PlayXTimes"));
  EXPECT_FALSE(rules.ClaimReward("Unknown"));
  EXPECT_FALSE(rules.UpdateProgress("Unknown", 1, false));
  // A stored level at the very limit must not overflow when the chain is continued.
  stored.Permanent[0].Level = std::numeric_limits<int32_t>::max();
  stored.Permanent[0].Consumed = true;
  // With a reward the record is complete, and being consumed it is one that Init tries to
  // continue, which asks for the level after the largest int32_t.
  stored.Permanent[0].Reward = Resource(ResType::GEMS, 5);
  EXPECT_EQ(Start(&stored).Progress().Permanent[0].Level, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace pigmenta
