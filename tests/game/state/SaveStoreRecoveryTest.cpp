#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/PigmentaGame.h"
#include "game/state/SaveFixture.h"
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

// A game root with a wallet over a store file.
struct Game {
  Game(const std::string& file, const std::string& vfs) : save(data.Path(), file, vfs) {
    GameObject* root = &save.save->GetGameObject();
    game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);
    wallet = root->AddComponent<ResourcesManager>();
    game->Resources = wallet;
    game->SaveManager = save.save;
    save.world.Clock().Set(kDay);
    game->User = save.save->LoadUserProfile();
  }
  testing::TempFolder data;
  testing::SaveWorld save;
  PigmentaGame* game = nullptr;
  ResourcesManager* wallet = nullptr;
};

// What a player does in one session: a bonus, the daily gift with its date, a purchase, the
// series counter reset with the gems the series pays.
void PlaySession(Game& g) {
  g.wallet->AddGems(5, false);
  {
    SaveManager::Transaction gift(g.save.save);
    g.save.save->SetSubGiftTakenLastDate(kDay);
    g.wallet->AddGems(15, false);
  }
  g.wallet->RemoveGems(25);
  {
    SaveManager::Transaction series(g.save.save);
    g.save.save->SetNumCompletedLevelsForSeries(0);
    g.wallet->AddGems(20, false);
  }
}

struct Saved {
  int32_t gems;
  bool giftTaken;
  int32_t series;
  bool operator==(const Saved&) const = default;
};

TEST(SaveStoreRecovery, EveryFailedWriteOfASessionLeavesRewardsWithTheirStamps) {
  testing::TempFolder folder;
  const std::string base = folder / "base.db";
  {
    testing::SaveWorld w(folder.Path(), base);
    const UserProfile profile = SampleProfile();  // 250 gems
    w.save->SaveUserProfile(&profile);
    w.save->SetNumCompletedLevelsForSeries(4);
  }
  // The states a session passes through, one per commit; a kill or a full disk may stop it
  // after any of them, never between a reward and its stamp.
  const std::vector<Saved> states = {{250, false, 4}, {255, false, 4}, {270, true, 4}, {245, true, 4}, {265, true, 0}};
  const auto run = [&](const std::string& file, int failFrom, int result) {
    std::filesystem::copy_file(base, file);
    LogCapture quiet;
    Game g(file, testing::FaultyDisk::Name());
    testing::FaultyDisk::Get().FailFrom(failFrom, result);
    PlaySession(g);
    const int calls = testing::FaultyDisk::Get().Calls();
    testing::FaultyDisk::Get().Heal();
    return calls;
  };
  const int calls = run(folder / "counted.db", 0, SQLITE_FULL);
  ASSERT_GE(calls, 4);

  for (const int result : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(::testing::Message() << "result " << result << ", failing from call " << n);
      const std::string file = folder / ("walk" + std::to_string(result) + "_" + std::to_string(n) + ".db");
      run(file, n, result);

      LogCapture log;
      Game boot(file, {});
      ASSERT_NE(boot.game->User, nullptr);
      EXPECT_TRUE(boot.save.store->IsPersistent());
      EXPECT_EQ(log.Count("[ERROR]"), 0);
      const Saved found{boot.game->User->Find(ResType::GEMS)->Value(),
                        boot.save.save->SubGiftTakenLastDate() == kDay,
                        boot.save.save->NumCompletedLevelsForSeries()};
      EXPECT_NE(std::find(states.begin(), states.end(), found), states.end())
          << found.gems << " gems, gift " << found.giftTaken << ", series " << found.series;
    }
  }
}

}  // namespace
}  // namespace pigmenta
