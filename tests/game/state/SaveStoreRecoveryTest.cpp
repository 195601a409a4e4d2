#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "game/PigmentaGame.h"
#include "game/state/AchievementTestSettings.h"
#include "game/state/SaveFixture.h"
#include "state/AchievementsManager.h"
#include "state/DailyBonusManager.h"
#include "state/ResourcesManager.h"
#include "support/FaultyDisk.h"

// The save store over a real file: a store an earlier game set aside although it was intact
// comes back; a stamp and the reward it pays are one commit, checked by failing the disk at
// every write of a save sequence and booting the store again after each.

namespace pigmenta {
namespace {

using testing::SampleProfile;

const LocalDateTime kDay{2027, 1, 5, 9, 30, 0};

// The profile (and its install key) stored in a store file of its own.
void WriteStore(const std::string& file, const UserProfile& profile) {
  testing::TempFolder data;
  testing::SaveWorld w(data.Path(), file);
  w.save->SaveUserProfile(&profile);
}

TEST(SaveStoreRecovery, AnIntactSetAsideStoreFurtherOnComesBack) {
  const struct {
    const char* what;
    int32_t liveLevel;  // 0: no live profile
    int32_t asideLevel;
    bool damagedAside;
    int32_t expectedLevel;  // 0: no profile
  } cases[] = {
      {"a new player after the store was set aside", 0, 40, false, 40},
      {"a few levels played since", 3, 40, false, 40},
      {"the live store is further on", 45, 40, false, 45},
      {"the set-aside store is really damaged", 0, 40, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder folder;
    const std::string file = folder / "prefs.db";
    WriteStore(file + ".damaged", SampleProfile(c.asideLevel));
    if (c.damagedAside) std::filesystem::resize_file(file + ".damaged", 4096 + 100);
    if (c.liveLevel > 0) WriteStore(file, SampleProfile(c.liveLevel));

    LogCapture log;
    testing::SaveWorld w(folder.Path(), file);
    const std::unique_ptr<UserProfile> profile = w.save->LoadUserProfile();
    EXPECT_EQ(profile ? profile->CurrentLevel : 0, c.expectedLevel);
    const bool restored = c.expectedLevel == c.asideLevel;
    EXPECT_EQ(log.Contains("it was restored"), restored);
    if (restored) {
      // The restored keys are the store's own now: they survive the next start.
      testing::SaveWorld again(folder.Path(), file);
      EXPECT_EQ(again.save->LoadUserProfile()->CurrentLevel, c.asideLevel);
    }
  }
}

const LocalDateTime kDayBefore{2027, 1, 4, 20, 0, 0};

// A game root with a wallet, a daily bonus of 10, 30 gems and achievements (days in a row, and
// 100 pieces broken paying 10 gems) over a store file and a data folder.
struct Game {
  Game(const std::string& dataFolder, const std::string& file, const std::string& vfs) : save(dataFolder, file, vfs) {
    GameObject* root = &save.save->GetGameObject();
    game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);
    wallet = root->AddComponent<ResourcesManager>();
    game->Resources = wallet;
    game->SaveManager = save.save;
    ConfigManager* config = root->AddComponent<ConfigManager>();
    config->SetEnabled(false);
    DailyBonusSettings settings;
    settings.Entries = {Resource(ResType::GEMS, 10), Resource(ResType::GEMS, 30)};
    config->DailyBonusSettings = settings;
    save.world.Clock().Set(kDay);
    game->User = save.save->LoadUserProfile();
    bonus = std::make_unique<DailyBonusManager>(save.world.Clock(), save.save, wallet, config);
    bonus->Init();
    achievements = root->AddComponent<AchievementsManager>();
    achievements->SaveStore = save.save;
    achievements->Wallet = wallet;
    AchievementSettings goals;
    goals.Permanent = {testing::Chain("PlayXDaysInRow", {3}), testing::Chain("DestroyXPolygons", {100})};
    const std::optional<AchievementProgressData> stored = save.save->GetAchievementProgressData();
    achievements->Init(goals, stored ? &*stored : nullptr);
  }
  int32_t DaysInRow() { return achievements->FindAchievementProgress("PlayXDaysInRow")->Progress->I1; }

  testing::SaveWorld save;
  PigmentaGame* game = nullptr;
  ResourcesManager* wallet = nullptr;
  std::unique_ptr<DailyBonusManager> bonus;
  AchievementsManager* achievements = nullptr;
};

// What a player does in one session: a start the day after the last, a bonus, the daily gift
// with its date, the daily bonus, an achievement's claim, a purchase, the series counter reset
// with the gems the series pays.
void PlaySession(Game& g) {
  g.achievements->CheckTimeAchievements();
  g.wallet->AddGems(5, false);
  {
    SaveManager::Transaction gift(g.save.save);
    g.save.save->SetSubGiftTakenLastDate(kDay);
    g.wallet->AddGems(15, false);
  }
  g.bonus->TakeDailyBonus(g.bonus->NextReward());
  g.achievements->ClaimReward("DestroyXPolygons");
  g.wallet->RemoveGems(25);
  {
    SaveManager::Transaction series(g.save.save);
    g.save.save->SetNumCompletedLevelsForSeries(0);
    g.wallet->AddGems(20, false);
  }
}

struct Saved {
  bool started;  // the day's start counted: its stamp and the days in a row
  int32_t daysInRow;
  int32_t gems;
  bool giftTaken;
  int32_t bonusDays;
  bool claimed;
  int32_t series;
  bool operator==(const Saved&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Saved& s) {
  return out << "started " << s.started << ", days in a row " << s.daysInRow << ", " << s.gems << " gems, gift "
             << s.giftTaken << ", bonus days " << s.bonusDays << ", claimed " << s.claimed << ", series " << s.series;
}

TEST(SaveStoreRecovery, EveryFailedWriteOfASessionLeavesRewardsWithTheirStamps) {
  testing::TempFolder folder;
  const std::string baseData = folder / "base";
  const std::string base = baseData + "/prefs.db";
  std::filesystem::create_directory(baseData);
  {
    Game g(baseData, base, {});
    const UserProfile profile = SampleProfile();  // 250 gems
    g.save.save->SaveUserProfile(&profile);
    g.save.save->SetNumCompletedLevelsForSeries(4);
    g.save.save->SetLastPlayDate(kDayBefore);
    g.achievements->UpdateProgress("DestroyXPolygons", 100, false);
    g.achievements->Save();
  }
  // The states a session passes through, one per commit; a kill or a full disk may stop it
  // after any of them, never between a reward and its stamp.
  const std::vector<Saved> states = {
      {false, 0, 250, false, 0, false, 4}, {true, 1, 250, false, 0, false, 4}, {true, 1, 255, false, 0, false, 4},
      {true, 1, 270, true, 0, false, 4},   {true, 1, 280, true, 1, false, 4},  {true, 1, 290, true, 1, true, 4},
      {true, 1, 265, true, 1, true, 4},    {true, 1, 285, true, 1, true, 0}};
  const auto run = [&](const std::string& data, int failFrom, int result) {
    std::filesystem::copy(baseData, data);
    LogCapture quiet;
    Game g(data, data + "/prefs.db", testing::FaultyDisk::Name());
    testing::FaultyDisk::Get().FailFrom(failFrom, result);
    PlaySession(g);
    const int calls = testing::FaultyDisk::Get().Calls();
    testing::FaultyDisk::Get().Heal();
    return calls;
  };
  const int calls = run(folder / "counted", 0, SQLITE_FULL);
  ASSERT_GE(calls, 7);

  for (const int result : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(::testing::Message() << "result " << result << ", failing from call " << n);
      const std::string data = folder / ("walk" + std::to_string(result) + "_" + std::to_string(n));
      run(data, n, result);

      LogCapture log;
      Game boot(data, data + "/prefs.db", {});
      ASSERT_NE(boot.game->User, nullptr);
      EXPECT_TRUE(boot.save.store->IsPersistent());
      EXPECT_EQ(log.Count("[ERROR]"), 0);
      const Saved found{boot.save.save->LastPlayDate() == kDay,
                        boot.DaysInRow(),
                        boot.game->User->Find(ResType::GEMS)->Value(),
                        boot.save.save->SubGiftTakenLastDate() == kDay,
                        boot.bonus->DailyBonusCount(),
                        boot.achievements->CountClaimable() == 0,
                        boot.save.save->NumCompletedLevelsForSeries()};
      EXPECT_NE(std::find(states.begin(), states.end(), found), states.end()) << found;
    }
  }
}

}  // namespace
}  // namespace pigmenta
