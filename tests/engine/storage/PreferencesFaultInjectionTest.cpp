#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

// The disk fails at the n-th write, truncation or sync of a save sequence, for every n the
// sequence has, as a full disk (ENOSPC, and it stays full) or an I/O error (EIO). After the
// disk is healed the file opens as an intact store holding the state of the last step that
// reported success, or of the step that failed (a commit whose last sync failed may still
// have reached the disk), never a mixture and never anything set aside as damaged.

namespace pigmenta {
namespace {

using State = std::vector<PreferenceEntry>;

struct Step {
  std::function<bool(Preferences&)> run;
};

// What a save sequence of the game looks like: a profile written with the stamp that pays
// into it, a counter alone, a key removed, and a bigger batch.
const std::vector<Step> kSequence = {
    {[](Preferences& s) {
       return s.SetMany(std::vector<PreferenceEntry>{{"USER_PROFILE", std::string("profile-2")},
                                                     {"RestoreHpStartTime", std::string("01/05/2027 09:30")}});
     }},
    {[](Preferences& s) { return s.SetInt("NumCompletedLevelsForSeries", 3); }},
    {[](Preferences& s) { return s.DeleteKey("IsHandShown"); }},
    {[](Preferences& s) {
       std::vector<PreferenceEntry> batch{{"USER_PROFILE", std::string("profile-3")},
                                          {"NumCompletedLevelsForSeries", std::int64_t{0}}};
       for (int i = 0; i < 60; ++i) batch.push_back({"filler" + std::to_string(i), std::string(200, 'f')});
       return s.SetMany(batch);
     }},
};

void WriteBase(const std::string& path) {
  auto store = Preferences::Open(path);
  store->SetMany(std::vector<PreferenceEntry>{{"USER_PROFILE", std::string("profile-1")},
                                              {"RestoreHpStartTime", std::string("01/05/2027 09:00")},
                                              {"NumCompletedLevelsForSeries", std::int64_t{2}},
                                              {"IsHandShown", std::int64_t{1}}});
}

// The state after each step of a fault-free run, the base state first.
std::vector<State> ExpectedStates(const testing::TempFolder& folder, int& calls) {
  const std::string path = folder / "expected.db";
  WriteBase(path);
  std::vector<State> states{Preferences::Open(path)->All()};
  auto store = Preferences::Open(path, testing::FaultyDisk::Name());
  testing::FaultyDisk::Get().Heal();
  for (const Step& step : kSequence) {
    EXPECT_TRUE(step.run(*store));
    states.push_back(store->All());
  }
  calls = testing::FaultyDisk::Get().Calls();
  return states;
}

TEST(PreferencesFaultInjection, EveryFailedWriteLeavesTheOldOrTheNewState) {
  testing::TempFolder folder;
  int calls = 0;
  const std::vector<State> states = ExpectedStates(folder, calls);
  ASSERT_GT(calls, 4);

  for (const int result : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(::testing::Message() << "result " << result << ", failing from call " << n);
      const std::string path = folder / ("walk" + std::to_string(result) + "_" + std::to_string(n) + ".db");
      WriteBase(path);
      size_t acknowledged = 0;
      {
        LogCapture quiet;
        auto store = Preferences::Open(path, testing::FaultyDisk::Name());
        ASSERT_TRUE(store->IsPersistent());
        testing::FaultyDisk::Get().FailFrom(n, result);
        for (const Step& step : kSequence) {
          if (!step.run(*store)) break;
          ++acknowledged;
        }
        EXPECT_LT(acknowledged, kSequence.size());
        EXPECT_FALSE(store->SaveProblem().empty());
      }
      testing::FaultyDisk::Get().Heal();

      LogCapture log;
      auto reopened = Preferences::Open(path);
      EXPECT_TRUE(reopened->IsPersistent());
      EXPECT_EQ(log.Count("[ERROR]"), 0);
      EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
      const State found = reopened->All();
      const bool oldOrNew = found == states[acknowledged] || found == states[acknowledged + 1];
      EXPECT_TRUE(oldOrNew) << "after " << acknowledged << " acknowledged steps";
    }
  }
}

}  // namespace
}  // namespace pigmenta
