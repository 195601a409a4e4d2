#include "state/DailyBonusManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "game/state/SaveFixture.h"
#include "state/Persistence.h"
#include "state/ResourcesManager.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

const LocalDateTime kMonday{2027, 1, 4, 9, 30, 0};

// A game root with a save store, a wallet and settings of seven day rewards: 10, 20, ... 70
// gems. The clock reads kMonday.
class DailyBonusManagerTest : public ::testing::Test {
 protected:
  DailyBonusManagerTest() {
    GameObject* root = &save.save->GetGameObject();
    game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);  // no start-up
    wallet = root->AddComponent<ResourcesManager>();
    config = root->AddComponent<ConfigManager>();
    config->SetEnabled(false);
    DailyBonusSettings settings;
    settings.DisplayDays = 7;
    for (int32_t day = 1; day <= 7; ++day) settings.Entries.emplace_back(ResType::GEMS, day * 10);
    config->DailyBonusSettings = settings;
    game->User = std::make_unique<UserProfile>();
    game->Resources = wallet;
    game->SaveManager = save.save;
    world().Clock().Set(kMonday);
    manager = MakeManager();
  }
  World& world() { return save.world; }
  std::unique_ptr<DailyBonusManager> MakeManager() {
    auto made = std::make_unique<DailyBonusManager>(world().Clock(), save.save, wallet, config);
    made->Init();
    return made;
  }
  int32_t Gems() const { return wallet->GetRes(ResType::GEMS).Value(); }
  // Takes what the panel would offer: the next entry.
  void TakeToday() { manager->TakeDailyBonus(manager->NextReward()); }
  void SetClock(const LocalDateTime& time) { world().Clock().Set(time); }

  testing::TempFolder folder;
  testing::SaveWorld save{folder.Path()};
  PigmentaGame* game = nullptr;
  ResourcesManager* wallet = nullptr;
  ConfigManager* config = nullptr;
  std::unique_ptr<DailyBonusManager> manager;
};

// Seven takes on seven days walk the list; the seventh pays the last entry and wraps the
// position, the eighth pays the first again. Every take is stored at once.
TEST_F(DailyBonusManagerTest, TheCycleWrapsAfterTheLastDay) {
  std::vector<int32_t> paid;
  for (int day = 0; day < 8; ++day) {
    SetClock(LocalDateTime::FromSeconds(kMonday.ToSeconds() + day * 86400));
    ASSERT_TRUE(manager->IsCanTakeDailyBonus()) << day;
    const int32_t before = Gems();
    TakeToday();
    paid.push_back(Gems() - before);
    EXPECT_FALSE(manager->IsCanTakeDailyBonus()) << day;
    EXPECT_EQ(save.save->DailyBonusCount(), manager->DailyBonusCount()) << day;
  }
  EXPECT_EQ(paid, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 10}));
  EXPECT_EQ(manager->DailyBonusCount(), 1);
}

// The day changes at midnight, not 24 hours after the take; a take dated after today (the
// clock was set back) waits for its day.
TEST_F(DailyBonusManagerTest, AvailabilityFollowsTheCalendarDay) {
  struct Case {
    const char* what;
    LocalDateTime taken;
    LocalDateTime now;
    bool canTake;
  };
  const std::vector<Case> cases = {
      {"never taken", Persistence::kZeroDate, kMonday, true},
      {"23:59, then 00:00", {2027, 1, 4, 23, 59, 0}, {2027, 1, 5, 0, 0, 0}, true},
      {"23:59, then 23:59:59", {2027, 1, 4, 23, 59, 0}, {2027, 1, 4, 23, 59, 59}, false},
      {"00:00, then 23:59", {2027, 1, 4, 0, 0, 0}, {2027, 1, 4, 23, 59, 0}, false},
      {"across the year", {2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 1, 0, 0}, true},
      {"clock set back", {2027, 1, 9, 10, 0, 0}, kMonday, false},
  };
  for (const Case& c : cases) {
    save.save->SetDailyBonusLastTaken(c.taken);
    SetClock(c.now);
    EXPECT_EQ(manager->IsCanTakeDailyBonus(), c.canTake) << c.what;
  }
}

TEST_F(DailyBonusManagerTest, TakingAt2359IsStoredAndTheNextDayIsOpenAtMidnight) {
  SetClock({2027, 1, 4, 23, 59, 30});
  TakeToday();
  EXPECT_EQ(save.save->DailyBonusLastTaken(), (LocalDateTime{2027, 1, 4, 23, 59, 0}));
  EXPECT_EQ(manager->SecondsToNextBonus(), 30);
  world().Clock().Advance(30);
  EXPECT_TRUE(manager->IsCanTakeDailyBonus());
  EXPECT_EQ(manager->SecondsToNextBonus(), 0);
}

// Skipped days do not break the cycle, and a new start reads the stored position.
TEST_F(DailyBonusManagerTest, ASkippedWeekContinuesWhereItStopped) {
  TakeToday();
  TakeToday();
  SetClock({2027, 1, 14, 8, 0, 0});
  auto restarted = MakeManager();
  EXPECT_TRUE(restarted->IsCanTakeDailyBonus());
  EXPECT_EQ(restarted->DailyBonusCount(), 2);
  const int32_t before = Gems();
  restarted->TakeDailyBonus(restarted->NextReward());
  EXPECT_EQ(Gems() - before, 30);
}

// The reward reaches the wallet silently (the panel flies the icons, the counter follows
// when they land); the taken event is raised once per take.
TEST_F(DailyBonusManagerTest, TheRewardIsAddedWithoutAnnouncementAndTheEventIsRaised) {
  int changes = 0;
  int taken = 0;
  wallet->OnChangeResEvent.AddOwned(wallet, [&](const Resource&) { ++changes; });
  Connection connection = manager->DailyBonusTakenEvent.Connect([&] { ++taken; });
  const Resource health(ResType::HEALTH, 2);
  manager->TakeDailyBonus(&health);
  EXPECT_EQ(wallet->GetRes(ResType::HEALTH).Value(), 2);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(taken, 1);
}

TEST_F(DailyBonusManagerTest, NoRewardChangesNothing) {
  int taken = 0;
  Connection connection = manager->DailyBonusTakenEvent.Connect([&] { ++taken; });
  manager->TakeDailyBonus(nullptr);
  EXPECT_EQ(manager->DailyBonusCount(), 0);
  EXPECT_TRUE(manager->IsCanTakeDailyBonus());
  EXPECT_EQ(save.save->DailyBonusLastTaken(), Persistence::kZeroDate);
  EXPECT_EQ(taken, 0);
}

TEST_F(DailyBonusManagerTest, ResetStartsOverNeverTaken) {
  TakeToday();
  TakeToday();
  manager->ResetDailyBonus();
  EXPECT_EQ(manager->DailyBonusCount(), 0);
  EXPECT_EQ(save.save->DailyBonusCount(), 0);
  EXPECT_EQ(save.save->DailyBonusLastTaken(), Persistence::kZeroDate);
  EXPECT_TRUE(manager->IsCanTakeDailyBonus());
}

// A stored position past the configured list (the list shrank, the store was edited) would
// index outside it: it reads as the first day, with a warning.
TEST_F(DailyBonusManagerTest, AStoredPositionOutsideTheListStartsTheCycleOver) {
  for (const int32_t stored : {7, 40}) {
    save.save->SetDailyBonusCount(stored);
    auto restarted = MakeManager();
    LogCapture log;
    EXPECT_EQ(restarted->DailyBonusCount(), 0) << stored;
    EXPECT_TRUE(log.Contains("outside the 7 daily bonus entries")) << stored;
    const int32_t before = Gems();
    restarted->TakeDailyBonus(restarted->NextReward());
    EXPECT_EQ(Gems() - before, 10) << stored;
    EXPECT_EQ(save.save->DailyBonusCount(), 1) << stored;
  }
}

// Without a save store the cycle is kept in memory; without settings there is nothing to pay.
TEST(DailyBonusManagerAlone, WorksWithoutSaveStoreAndSettings) {
  World world;
  world.Clock().Set(kMonday);
  DailyBonusManager manager(world.Clock(), nullptr, nullptr, nullptr);
  manager.Init();
  EXPECT_EQ(manager.NextReward(), nullptr);
  const Resource gems(ResType::GEMS, 5);
  LogCapture log;
  manager.TakeDailyBonus(&gems);
  EXPECT_FALSE(manager.IsCanTakeDailyBonus());
  EXPECT_EQ(manager.DailyBonusCount(), 0);
  EXPECT_TRUE(log.Contains("no wallet"));
}

}  // namespace
}  // namespace pigmenta
