// Coming back tomorrow, as a player meets it through the real app: on the first start of a day
// the daily bonus panel opens by itself and today's tile pays; a second start the same day
// leaves it shut; the next day it offers day 2. A finished achievement puts a badge on the
// Missions button, which opens the achievements panel where the claim pays and the badge goes.
//
// PIGMENTA_DAILY_SHOTS=<folder> keeps screenshots of every panel for a person to look at;
// PIGMENTA_DAILY_LANG=ru takes them in Russian.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "support/PhoneRun.h"
#include "support/TempFolder.h"
#include "game/PigmentaGame.h"
#include "state/AchievementController.h"
#include "state/AchievementsManager.h"
#include "state/DailyBonusManager.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "ui/AchievementsNotification.h"
#include "ui/panels/DailyBonusPanel.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

class DailyReturnRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options = testing::PhoneRunOptions(dir / "data", 7);
    if (const char* lang = std::getenv("PIGMENTA_DAILY_LANG")) options.lang = lang;
  }
  // The host goes before its data folder does.
  void TearDown() override { host.reset(); }

  /// Runs one start of the game at `clock` with `steps` (a JSON list body) and leaves the
  /// host alive in `host` so the test can read the game afterwards.
  void RunAt(const std::string& clock, const std::string& steps) {
    std::ofstream(dir / "script.json") << "[" << steps << R"({"op":"quit"}])";
    AppOptions run = options;
    run.clock = clock;
    run.script = (dir / "script.json").string();
    run.maxSeconds = 40;
    host.reset();
    host = std::make_unique<AppHost>(run);
    ASSERT_TRUE(host->Start());
    ASSERT_EQ(host->Run(), 0);
    ASSERT_TRUE(PigmentaGame::Exist());
  }
  /// A screenshot step when a folder for them was given, nothing otherwise.
  static std::string Shot(const std::string& name) {
    const char* shots = std::getenv("PIGMENTA_DAILY_SHOTS");
    if (!shots) return {};
    return R"({"op":"screenshot","file":")" + (fs::path(shots) / (name + ".png")).string() + R"("},)";
  }
  /// A dump step into `name` inside the test's folder.
  std::string DumpTo(const std::string& name) const {
    return R"({"op":"dump","file":")" + (dir / name).string() + R"(","components":[]},)";
  }
  /// The amount of `type` ("GEMS", "HEALTH") in the wallet a dump shows.
  int Amount(const std::string& name, const std::string& type) const {
    std::ifstream in(dir / name);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded()) return -1;
    for (const auto& res : dump["user"]["Inventory"]) {
      if (res["Type"] == type) return res["Amount"]["I1"].get<int>();
    }
    return -1;
  }
  static DailyBonusManager& Bonus() { return *PigmentaGame::I()->DailyBonusManager; }

  /// The first start's terms accepted, and the profile moved to `level` as a player who got
  /// that far has, so the bonus may open by itself.
  void PrepareOnLevel(const std::string& clock, int level) {
    RunAt(clock, R"({"op":"wait_for","target":"TermsPanel","timeout":5},{"op":"wait","seconds":1},)"
                 R"({"op":"click","target":"TermsPanel.AcceptButton"},{"op":"wait","seconds":0.5},)");
    UserProfile& user = *PigmentaGame::I()->User;
    user.CurrentLevel = level;
    user.TotalLevel = level;
    PigmentaGame::I()->SaveManager->Save(&user);
  }

  // Past the level's start and the daily gift, where the bonus panel would open.
  static constexpr const char* kIntoLevel =
      R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10},)"
      R"({"op":"click","target":"SubGiftPanel.OkButton","optional":true,"timeout":1.5},{"op":"wait","seconds":1},)";

  testing::TempFolder folder;
  fs::path dir = folder.Path();
  AppOptions options;
  std::unique_ptr<AppHost> host;
};

TEST_F(DailyReturnRunTest, TheBonusOpensOncePerDayAndTheNextDayOffersDayTwo) {
  const std::string day1 = "2027-01-05T09:30:00";
  PrepareOnLevel(day1, 5);
  RunAt(day1, std::string(kIntoLevel) + R"({"op":"wait_for","target":"DailyBonusPanel","timeout":4},)"
                  R"({"op":"wait","seconds":0.8},)" + Shot("daily_bonus_day1") + DumpTo("day1.json") +
                  R"({"op":"click","target":"DailyBonusPanel.TodayButton","timeout":3},{"op":"wait","seconds":2.5},)" +
                  Shot("daily_bonus_day1_taken") + DumpTo("day1_taken.json") +
                  R"({"op":"click","target":"SubGiftPanel.OkButton","optional":true,"timeout":1.5},{"op":"wait","seconds":1},)");
  EXPECT_EQ(Bonus().DailyBonusCount(), 1);
  EXPECT_FALSE(Bonus().IsCanTakeDailyBonus());
  EXPECT_EQ(Amount("day1_taken.json", "GEMS"), Amount("day1.json", "GEMS") + 10) << "day 1 pays its 10 gems";

  // The same day again: the level starts and nothing opens by itself.
  RunAt("2027-01-05T21:10:00", std::string(kIntoLevel) + R"({"op":"wait","seconds":3},)" +
                                   R"({"op":"wait_for","target":"DailyBonusPanel","optional":true,"timeout":0.5},)");
  EXPECT_EQ(PigmentaGame::I()->GetWorld().FindObjectOfType<DailyBonusPanel>(), nullptr)
      << "the bonus panel opened twice on one day";
  EXPECT_EQ(Bonus().DailyBonusCount(), 1);

  RunAt("2027-01-06T08:05:00", std::string(kIntoLevel) + R"({"op":"wait_for","target":"DailyBonusPanel","timeout":4},)"
                                   R"({"op":"wait","seconds":0.8},)" + Shot("daily_bonus_day2") + DumpTo("day2.json") +
                                   R"({"op":"click","target":"DailyBonusPanel.TodayButton","timeout":3},)"
                                   R"({"op":"wait","seconds":2.5},)" + DumpTo("day2_taken.json") +
                                   R"({"op":"click","target":"SubGiftPanel.OkButton","optional":true,"timeout":1.5},)" +
                                   R"({"op":"wait","seconds":1.2},)" + Shot("daily_gift_day2"));
  EXPECT_EQ(Bonus().DailyBonusCount(), 2);
  EXPECT_EQ(Amount("day2_taken.json", "GEMS"), Amount("day2.json", "GEMS") + 15) << "day 2 pays its 15 gems";
}

TEST_F(DailyReturnRunTest, MissionsOpensTheAchievementsWhereAClaimPaysAndTheBadgeGoes) {
  const std::string day = "2027-01-05T09:30:00";
  PrepareOnLevel(day, 5);
  AchievementsManager& achievements = *PigmentaGame::I()->AchievManager;
  achievements.UpdateProgress(AchievementController::kCompleteXLevels, 5, true);
  achievements.Save();
  ASSERT_GE(achievements.CountClaimable(), 1);

  RunAt(day, std::string(kIntoLevel) +
                 R"({"op":"click","target":"DailyBonusPanel.TodayButton","optional":true,"timeout":4},)"
                 R"({"op":"wait","seconds":2.5},)" + Shot("missions_badge") + R"({"op":"dump","file":")" + (dir / "badge.json").string() + R"(","components":["AchievementsNotification"]},)" +
                 R"({"op":"click","target":"AchievementsButton.Button","timeout":3},)"
                 R"({"op":"wait_for","target":"AchievementsPanel","timeout":3},{"op":"wait","seconds":0.8},)" +
                 Shot("achievements_panel") + DumpTo("before.json") +
                 R"({"op":"click","target":"AchievementsEntryView[UID=CompleteXLevels].GetButton","timeout":3},)"
                 R"({"op":"wait","seconds":2.0},)" + Shot("achievements_claimed") +
                 DumpTo("after.json") +
                 R"({"op":"click","target":"AchievementsPanel.CloseButton","timeout":3},{"op":"wait","seconds":1.2},)" +
                 Shot("missions_after_claim"));
  AchievementsManager& after = *PigmentaGame::I()->AchievManager;
  EXPECT_EQ(after.CountClaimable(), 0);
  const AchievementProgress* record = after.FindAchievementProgress(AchievementController::kCompleteXLevels);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Level, 1) << "the claim moves the chain on to its next goal";

  // The first goal of the chain pays 20 gems or a life, whichever the draw gave it.
  const int gems = Amount("after.json", "GEMS") - Amount("before.json", "GEMS");
  const int lives = Amount("after.json", "HEALTH") - Amount("before.json", "HEALTH");
  EXPECT_TRUE((gems == 20 && lives == 0) || (gems == 0 && lives == 1)) << gems << " gems, " << lives << " lives";
  auto* badge = PigmentaGame::I()->GetWorld().FindObjectOfType<AchievementsNotification>(true);
  ASSERT_NE(badge, nullptr);
  const GameObject* container = badge->Container.Get();
  ASSERT_NE(container, nullptr);
  EXPECT_FALSE(container->ActiveSelf()) << "the badge stays after the last claim";
}

}  // namespace
}  // namespace pigmenta
