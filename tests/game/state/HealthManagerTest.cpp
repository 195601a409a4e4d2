#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "game/state/SaveFixture.h"
#include "state/HealthManager.h"
#include "state/Persistence.h"
#include "state/ResourcesManager.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

constexpr int32_t kMax = 5;
constexpr int32_t kInterval = 1500;
const LocalDateTime kNow{2027, 1, 5, 9, 30, 0};

HealthSettingsInfo Settings(int32_t interval = kInterval, int32_t numToRestore = 1) {
  HealthSettingsInfo settings;
  settings.Max = kMax;
  settings.TimeToRestoreSec = interval;
  settings.NumToRestore = numToRestore;
  settings.Cost = Resource(ResType::GEMS, 25);
  return settings;
}

// A game root with a save store, a wallet and a health manager; the clock reads kNow.
class HealthManagerTest : public ::testing::Test {
 protected:
  HealthManagerTest() {
    GameObject* root = &save.save->GetGameObject();
    game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);  // no start-up
    wallet = root->AddComponent<ResourcesManager>();
    health = root->AddComponent<HealthManager>();
    game->User = std::make_unique<UserProfile>();
    game->Resources = wallet;
    game->SaveManager = save.save;
    game->HealthManager = health;
    game->RegisterServices();
    world().Clock().Set(kNow);
    wallet->OnChangeResEvent.AddOwned(wallet, [this](const Resource& res) { announced.push_back(res.Value()); });
  }
  World& world() { return save.world; }
  void SetHealth(int32_t amount) {
    game->User->Inventory.clear();
    game->User->AddRes(ResType::HEALTH, amount);
  }
  int32_t Health() const { return wallet->GetRes(ResType::HEALTH).Value(); }
  LocalDateTime Stamp() const { return save.save->RestoreHpStartTime(); }
  void SetStamp(int64_t secondsBeforeNow) {
    save.save->SetRestoreHpStartTime(LocalDateTime::FromSeconds(kNow.ToSeconds() - secondsBeforeNow));
  }

  testing::TempFolder folder;
  testing::SaveWorld save{folder.Path()};
  PigmentaGame* game = nullptr;
  ResourcesManager* wallet = nullptr;
  HealthManager* health = nullptr;
  std::vector<int32_t> announced;
};

// Time away is credited one life per whole interval, never above the maximum; the interval in
// progress keeps its phase, and a full refill clears the stamp.
TEST_F(HealthManagerTest, CatchUpCreditsWholeIntervalsUpToTheMaximum) {
  struct Case {
    const char* what;
    int32_t health;
    int64_t awaySeconds;  // since the stamp
    int32_t expectedHealth;
    int64_t expectedStampAgo;  // -1: the zero date
  };
  const std::vector<Case> cases = {
      {"3 short, 2.5 intervals", 2, 2 * kInterval + 780, 4, 780},
      {"2 short, 2.5 intervals", 3, 2 * kInterval + 780, 5, -1},
      {"a day away", 0, 86400, 5, -1},
      {"not a whole interval", 1, kInterval - 60, 1, kInterval - 60},
      {"exactly one interval", 1, kInterval, 2, 0},
      {"at the maximum", 5, kInterval * 3, 5, -1},
      {"above the maximum", 7, kInterval * 3, 7, -1},
  };
  for (const Case& c : cases) {
    SetHealth(c.health);
    SetStamp(c.awaySeconds);
    announced.clear();
    health->Init(Settings());
    EXPECT_EQ(Health(), c.expectedHealth) << c.what;
    const LocalDateTime expected = c.expectedStampAgo < 0 ? Persistence::kZeroDate
                                                          : LocalDateTime::FromSeconds(kNow.ToSeconds() - c.expectedStampAgo);
    EXPECT_EQ(Stamp(), expected) << c.what;
    EXPECT_EQ(announced.size(), c.expectedHealth != c.health ? 1u : 0u) << c.what;
  }
}

// A zero stamp below the maximum is "never started": an elapsed time of two thousand years,
// which must neither overflow nor credit more than the room left.
TEST_F(HealthManagerTest, ZeroStampFillsExactlyToTheMaximum) {
  for (const int32_t interval : {1, 60, kInterval, std::numeric_limits<int32_t>::max()}) {
    SetHealth(1);
    save.save->SetRestoreHpStartTime(Persistence::kZeroDate);
    health->Init(Settings(interval));
    EXPECT_EQ(Health(), kMax) << interval;
    EXPECT_EQ(Stamp(), Persistence::kZeroDate) << interval;
  }
}

// Clock changes never pay lives that did not really pass, and never take away ones that did.
TEST_F(HealthManagerTest, ClockSetBackThenForwardKeepsTheIntervalsRemainingTime) {
  SetHealth(2);
  SetStamp(600);
  health->Init(Settings());
  ASSERT_EQ(health->GetTimeSecToRestoreHealth(), kInterval - 600);
  world().Clock().Advance(-3 * 86400);
  health->OnApplicationPause(false);
  EXPECT_EQ(Health(), 2);
  EXPECT_EQ(health->GetTimeSecToRestoreHealth(), kInterval);
  world().Clock().Advance(3 * 86400);
  health->OnApplicationPause(false);
  EXPECT_EQ(Health(), 2);
  EXPECT_EQ(health->GetTimeSecToRestoreHealth(), kInterval - 600);
}

TEST_F(HealthManagerTest, AStampAheadOfTheClockAtStartIsKeptAndTheCountdownShowsOneIntervalAtMost) {
  SetHealth(2);
  SetStamp(-3 * 86400);
  const LocalDateTime ahead = Stamp();
  LogCapture log;
  health->Init(Settings());
  EXPECT_EQ(Health(), 2);
  EXPECT_EQ(Stamp(), ahead);
  EXPECT_EQ(health->GetTimeSecToRestoreHealth(), kInterval);
  EXPECT_TRUE(log.Contains("ahead of the clock"));
  // When the countdown runs out anyway, the life is paid and a fresh interval follows.
  health->RestoreHealth();
  EXPECT_EQ(Health(), 3);
}

TEST_F(HealthManagerTest, AJumpAheadWhileRunningIsCaughtUpWhenTheCountdownEnds) {
  const struct {
    const char* what;
    int32_t health;
    int64_t jump;
    int32_t expectedHealth;
    int64_t expectedLeft;  // -1: no refill runs
  } cases[] = {
      {"two days: full", 2, 2 * 86400, kMax, -1},
      {"one more interval", 1, kInterval, 3, kInterval},
      {"just the interval itself", 1, 0, 2, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world().Clock().Set(kNow);
    SetHealth(c.health);
    SetStamp(0);
    health->Init(Settings());
    world().Clock().Advance(static_cast<double>(kInterval + c.jump));
    health->RestoreHealth();
    EXPECT_EQ(Health(), c.expectedHealth);
    if (c.expectedLeft < 0) {
      EXPECT_EQ(Stamp(), Persistence::kZeroDate);
    } else {
      EXPECT_EQ(health->GetTimeSecToRestoreHealth(), c.expectedLeft);
    }
  }
}

// The lives a catch-up credits are on disk with the stamp that paid them, before the next
// profile save: a kill right after start-up keeps them.
TEST(HealthManagerStore, CreditedLivesAndTheirStampAreOneCommit) {
  testing::TempFolder folder;
  const std::string file = folder / "prefs.db";
  {
    testing::SaveWorld save(folder.Path(), file);
    GameObject* root = &save.save->GetGameObject();
    auto* game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);
    auto* wallet = root->AddComponent<ResourcesManager>();
    auto* health = root->AddComponent<HealthManager>();
    game->User = std::make_unique<UserProfile>(testing::SampleProfile());
    game->User->Inventory.clear();
    game->User->AddRes(ResType::HEALTH, 1);
    game->Resources = wallet;
    game->SaveManager = save.save;
    save.world.Clock().Set(kNow);
    save.save->SaveUserProfile(game->User.get());
    save.save->SetRestoreHpStartTime(LocalDateTime::FromSeconds(kNow.ToSeconds() - 2 * kInterval));
    health->Init(Settings());
  }
  testing::SaveWorld reopened(folder.Path(), file);
  const auto profile = reopened.save->LoadUserProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->Find(ResType::HEALTH)->Value(), 3);
  EXPECT_EQ(reopened.save->RestoreHpStartTime(), kNow);
}

TEST_F(HealthManagerTest, StartKeepsARunningIntervalAndRestoreEndsIt) {
  SetHealth(5);
  health->Init(Settings(kInterval, 2));
  EXPECT_EQ(Stamp(), Persistence::kZeroDate);
  SetHealth(4);
  // The stamp is kept to the minute, as the save store reads it back.
  world().Clock().Advance(37);
  health->StartRestoreHealth();
  EXPECT_EQ(Stamp(), kNow);
  EXPECT_EQ(health->GetTimeSecToRestoreHealth(), kInterval - 37);
  world().Clock().Advance(200);
  health->StartRestoreHealth();
  EXPECT_EQ(Stamp(), kNow);
  world().Clock().Advance(kInterval);
  EXPECT_LT(health->GetTimeSecToRestoreHealth(), 0);
  health->RestoreHealth();
  EXPECT_EQ(Health(), 6);  // NumToRestore lives, however close to the maximum
  EXPECT_EQ(Stamp(), Persistence::kZeroDate);
  EXPECT_EQ(announced.back(), 6);
}

// Coming back to the foreground credits the time away, but only once initialised.
TEST_F(HealthManagerTest, ResumeCatchesUpOnlyAfterInit) {
  SetHealth(1);
  SetStamp(0);
  world().Clock().Advance(kInterval * 2);
  health->OnApplicationPause(false);
  EXPECT_EQ(Health(), 1);
  health->Init(Settings());
  EXPECT_EQ(Health(), 3);
  world().Clock().Advance(kInterval);
  health->OnApplicationPause(true);
  EXPECT_EQ(Health(), 3);
  health->OnApplicationPause(false);
  EXPECT_EQ(Health(), 4);
}

TEST_F(HealthManagerTest, UnusableSettingsAreLoggedAndRefillNothing) {
  SetHealth(1);
  LogCapture log;
  health->Init(Settings(0, 0));
  EXPECT_TRUE(log.Contains("TimeToRestoreSec is 0"));
  EXPECT_TRUE(log.Contains("NumToRestore is 0"));
  EXPECT_FALSE(health->CanRestore());
  EXPECT_EQ(Health(), 1);
  EXPECT_EQ(health->HealthSettings.NumToRestore, 1);
}

// Without a save store or a wallet (a stripped scene) the manager still keeps time.
TEST(HealthManagerAlone, KeepsItsOwnStampWithoutASaveStore) {
  World world;
  world.Clock().Set(kNow);
  auto* manager = world.CreateObject("Health")->AddComponent<HealthManager>();
  manager->Init(Settings());
  manager->StartRestoreHealth();
  EXPECT_EQ(manager->RestoreStartTime(), kNow);
  manager->RestoreHealth();
  EXPECT_EQ(manager->RestoreStartTime(), Persistence::kZeroDate);
}

}  // namespace
}  // namespace pigmenta
