#include "state/AchievementsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "game/state/AchievementTestSettings.h"
#include "game/state/SaveFixture.h"
#include "state/ResourcesManager.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

using testing::Chain;
using testing::DailyEntry;

const LocalDateTime kDay1{2027, 1, 4, 10, 0, 0};

LocalDateTime DaysAfter(const LocalDateTime& day, int days) {
  return LocalDateTime::FromSeconds(day.ToSeconds() + int64_t{days} * 86400);
}

// A game root with a save store and a wallet; each Start is a start of the game that day,
// reading the progress the last one saved.
class AchievementsManagerTest : public ::testing::Test {
 protected:
  AchievementsManagerTest() {
    root = &save.save->GetGameObject();
    game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);  // no start-up
    wallet = root->AddComponent<ResourcesManager>();
    game->User = std::make_unique<UserProfile>();
    game->Resources = wallet;
    settings.Permanent = {Chain("PlayXDaysInRow", {3, 7}), Chain("PlayXWeeksInRow", {1, 4}),
                          Chain("CompleteXLevels", {5, 20}), Chain("CompleteLevelLessXMoves", {5}, 2.0f),
                          Chain("DestroyXPolygons", {100})};
    world().Clock().Set(kDay1);
  }
  World& world() { return save.world; }
  AchievementsManager& Start(const LocalDateTime& when) {
    world().Clock().Set(when);
    if (manager) world().DestroyImmediate(&manager->GetGameObject());
    manager = world().CreateObject("Achievements")->AddComponent<AchievementsManager>();
    manager->SaveStore = save.save;
    manager->Wallet = wallet;
    const std::optional<AchievementProgressData> stored = save.save->GetAchievementProgressData();
    manager->Init(settings, stored ? &*stored : nullptr);
    manager->CheckTimeAchievements();
    return *manager;
  }
  int32_t Count(const char* uid) { return manager->FindAchievementProgress(uid)->Progress->I1; }

  testing::TempFolder folder;
  testing::SaveWorld save{folder.Path()};
  GameObject* root = nullptr;
  PigmentaGame* game = nullptr;
  ResourcesManager* wallet = nullptr;
  AchievementSettings settings;
  AchievementsManager* manager = nullptr;
};

// Days in a row count consecutive calendar days between starts: a second start the same day
// changes nothing, a gap of two days or more starts over; the counts survive each restart.
TEST_F(AchievementsManagerTest, DaysInARowAcrossStarts) {
  struct Step {
    int day;  // days after kDay1
    int hour;
    int32_t expected;
  };
  const std::vector<Step> steps = {
      {0, 10, 0},  // first start ever: a broken streak
      {0, 22, 0},  // the same day
      {1, 0, 1},   // just after midnight counts as the next day
      {2, 23, 2}, {2, 23, 2}, {3, 8, 3},
      {5, 8, 0},  // a day skipped
      {6, 8, 1},
  };
  for (const Step& step : steps) {
    LocalDateTime when = DaysAfter(kDay1, step.day);
    when.hour = step.hour;
    Start(when);
    EXPECT_EQ(Count("PlayXDaysInRow"), step.expected) << "day " << step.day << " " << step.hour << ":00";
    EXPECT_EQ(save.save->LastPlayDate(), (LocalDateTime{when.year, when.month, when.day, when.hour, 0, 0}));
  }
}

// A week in a row takes eight starts, each the day after the last; a gap resets the streak.
TEST_F(AchievementsManagerTest, EightConsecutiveStartsCountOneWeek) {
  save.save->SetLastPlayDate(DaysAfter(kDay1, -1));
  for (int day = 0; day < 7; ++day) {
    Start(DaysAfter(kDay1, day));
    EXPECT_EQ(Count("PlayXWeeksInRow"), 0) << day;
  }
  Start(DaysAfter(kDay1, 7));
  EXPECT_EQ(Count("PlayXWeeksInRow"), 1);
  EXPECT_EQ(save.save->AchievWeekStreak(), 0);
  Start(DaysAfter(kDay1, 8));
  EXPECT_EQ(save.save->AchievWeekStreak(), 1);
  Start(DaysAfter(kDay1, 10));
  EXPECT_EQ(Count("PlayXWeeksInRow"), 0);
  EXPECT_EQ(save.save->AchievWeekStreak(), 0);
}

// The level controller's events feed the counters; a solve with fewer shots than the limit
// (goal 5 / coefficient 2 = 2, the half rounded to even) counts, one at the limit does not.
TEST_F(AchievementsManagerTest, LevelEventsFeedTheCounters) {
  Start(kDay1);
  Event<> levelStart;
  AchievementsManager::LevelProgressEvent levelProgress;
  manager->SubscribeToEvents(levelStart, levelProgress, true);
  manager->SubscribeToEvents(levelStart, levelProgress, true);  // twice still counts once
  ASSERT_EQ(manager->FindAchievementProgress("CompleteLevelLessXMoves")->additionalInfo, 2);
  levelStart.Raise();
  levelProgress.Raise(0.4f, 1, 30);
  levelProgress.Raise(1.0f, 1, 12);  // solved with 1 shot
  levelProgress.Raise(1.0f, 2, 5);   // solved with 2 shots
  EXPECT_EQ(Count("CompleteXLevels"), 2);
  EXPECT_EQ(Count("CompleteLevelLessXMoves"), 1);
  EXPECT_EQ(Count("DestroyXPolygons"), 47);
  manager->SubscribeToEvents(levelStart, levelProgress, false);
  levelProgress.Raise(1.0f, 1, 5);
  EXPECT_EQ(Count("CompleteXLevels"), 2);
}

// A claim pays the reward silently (the panel flies it), raises the claimed event, and a
// finished-but-claimed achievement no longer counts as waiting.
TEST_F(AchievementsManagerTest, AClaimPaysOnceAndTheWaitingCountFollows) {
  Start(kDay1);
  int finished = 0;
  int claimed = 0;
  int announced = 0;
  Connection a = manager->AchievementFinishEvent.Connect([&] { ++finished; });
  Connection b = manager->AchievementClaimedEvent.Connect([&] { ++claimed; });
  wallet->OnChangeResEvent.AddOwned(wallet, [&](const Resource&) { ++announced; });
  EXPECT_EQ(manager->CountClaimable(), 0);
  EXPECT_TRUE(manager->UpdateProgress("DestroyXPolygons", 100, false));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(manager->CountClaimable(), 1);
  manager->ClaimReward("DestroyXPolygons");
  manager->ClaimReward("DestroyXPolygons");
  manager->ClaimReward("CompleteXLevels");  // unfinished
  EXPECT_EQ(wallet->GetRes(ResType::GEMS).Value(), 10);
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(manager->CountClaimable(), 0);
}

// What one start records, the next reads back from the file.
TEST_F(AchievementsManagerTest, ProgressSurvivesARestart) {
  settings.DailyCount = 1;
  settings.Daily = {DailyEntry("PlayXTimes", 3, 8, 10, 25)};
  Start(kDay1);
  manager->UpdateProgress("CompleteXLevels", 4, false);
  save.save->Save(game->User.get(), manager->GetProgress());
  const std::vector<AchievementProgress> daily = manager->GetProgress()->Daily;
  Start(DaysAfter(kDay1, 0));
  EXPECT_EQ(Count("CompleteXLevels"), 4);
  EXPECT_EQ(manager->GetProgress()->Daily, daily);
}

// With a chosen seed (`--seed`) the daily list follows it, whatever the clock says.
TEST_F(AchievementsManagerTest, AChosenSeedDrawsTheSameDailyList) {
  settings.DailyCount = 2;
  settings.Daily = {DailyEntry("PlayXTimes", 3, 8, 10, 25), DailyEntry("DestroyXPolygons", 800, 3000, 10, 30),
                    DailyEntry("CompleteXLevels", 2, 5, 15, 30), DailyEntry("PlayXDaysInRow", 1, 3, 5, 9)};
  std::vector<std::vector<AchievementProgress>> lists;
  for (int run = 0; run < 2; ++run) {
    save.store->DeleteAll();
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    world().Rng().Seed(42);
    LocalDateTime when = kDay1;
    when.minute = 7 * run;
    lists.push_back(Start(when).GetProgress()->Daily);
  }
  EXPECT_EQ(lists[0], lists[1]);
}

}  // namespace
}  // namespace pigmenta
