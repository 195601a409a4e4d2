// Each special kind on a shipped level that hands it, as a player meets it: picked in the
// shell column, shot at the picture, pieces break, the catapult loads the next shell and
// nothing is left in flight.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/AppHost.h"
#include "support/PhoneRun.h"
#include "level/LevelTypes.h"
#include "game/PigmentaGame.h"
#include "level/FLevelInfo.h"
#include "level/Level.h"
#include "game/flow/LevelCTR.h"
#include "level/PolyMeshBreakable.h"
#include "level/catapult/Catapult.h"
#include "state/SaveManager.h"
#include "state/UserProfile.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

struct KindCase {
  int level;  // the configured level that hands the kind
  const char* uid;
  double flight;  // game seconds from the shot until everything it sent has ended
};

class ShellKindsPlayTest : public ::testing::TestWithParam<KindCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pigmenta-kinds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    options = testing::PhoneRunOptions(dir / "data", 5);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A stored profile on `level`, as a player who got that far has.
  void StartOn(int level) {
    std::ofstream(dir / "accept.json") << R"([{"op":"wait_for","target":"TermsPanel","timeout":5},{"op":"wait","seconds":1},)"
                                          R"({"op":"click","target":"TermsPanel.AcceptButton"},{"op":"wait","seconds":0.5},)"
                                          R"({"op":"quit"}])";
    AppOptions first = options;
    first.script = (dir / "accept.json").string();
    first.maxSeconds = 20;
    AppHost host(first);
    ASSERT_TRUE(host.Start());
    ASSERT_EQ(host.Run(), 0);
    ASSERT_TRUE(PigmentaGame::Exist() && PigmentaGame::I()->User && PigmentaGame::I()->SaveManager);
    PigmentaGame::I()->User->CurrentLevel = level;
    PigmentaGame::I()->User->TotalLevel = level;
    PigmentaGame::I()->SaveManager->Save(PigmentaGame::I()->User.get());
  }
  fs::path dir;
  AppOptions options;
};

TEST_P(ShellKindsPlayTest, PickedInTheColumnItBreaksPiecesAndLeavesNothingInFlight) {
  const KindCase& c = GetParam();
  StartOn(c.level);
  // Screenshots while the kind flies, for a person to look at, when a folder is given.
  const char* shots = std::getenv("PIGMENTA_KIND_SHOTS");
  const std::string shot = shots ? R"({"op":"screenshot","file":")" + (fs::path(shots) / c.uid).string() : std::string();
  const auto screenshot = [&](const char* suffix) { return shot.empty() ? std::string() : shot + suffix + R"(.png"},)"; };
  std::ofstream(dir / "script.json")
      << "[" R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10},{"op":"wait","seconds":1},)"
         R"({"op":"click","target":"SubGiftPanel.OkButton","optional":true,"timeout":1.5},{"op":"wait","seconds":1},)"
         // A player this far along is offered the daily bonus first.
         R"({"op":"click","target":"DailyBonusPanel.TodayButton","optional":true,"timeout":2},{"op":"wait","seconds":2},)"
         R"({"op":"click","target":"SubGiftPanel.OkButton","optional":true,"timeout":1},{"op":"wait","seconds":1},)"
         R"({"op":"click","target":"UILevelCTR.PlayButton"},{"op":"wait","seconds":1.2},)"
         R"({"op":"click","target":"ShellView.MainButton","optional":true,"timeout":1.5},{"op":"wait","seconds":1},)"
         R"({"op":"click","target":"ShellUIView[Type=)"
      << c.uid << R"(].MainButton"},{"op":"wait","seconds":0.6},)" << screenshot("_loaded")
      << R"({"op":"shoot","angle":90,"power":1},{"op":"wait","seconds":0.25},)" << screenshot("_1")
      << R"({"op":"wait","seconds":0.3},)" << screenshot("_2") << R"({"op":"wait","seconds":)" << c.flight
      << R"(},{"op":"quit"}])";
  options.script = (dir / "script.json").string();
  options.maxSeconds = 40;
  AppHost host(options);
  ASSERT_TRUE(host.Start());
  ASSERT_EQ(host.Run(), 0);

  const auto* controller = host.GetWorld().FindObjectOfType<LevelCTR>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->CurrentLevelInfo(), nullptr);
  EXPECT_EQ(controller->CurrentLevelInfo()->Num, c.level);
  EXPECT_EQ(controller->CurrentState(), LevelCTR::State::GAME);
  const Catapult* catapult = controller->LevelCatapult.Get();
  ASSERT_NE(catapult, nullptr);
  EXPECT_TRUE(catapult->ActiveShells.empty()) << catapult->ActiveShells.size() << " still in flight";
  EXPECT_NE(catapult->GetLoadedShell(), nullptr);
  // One of the kind was used: the rest wait, or one is loaded already.
  int handed = 0;
  for (const ShellInt& entry : controller->CurrentLevelInfo()->Shells) {
    handed += ToShellString(entry.ShellType) == c.uid ? entry.ShellsCount : 0;
  }
  int left = catapult->LoadedShellUID == c.uid ? 1 : 0;
  for (const StrInt& entry : catapult->Shells) left += entry.S == c.uid ? entry.I : 0;
  EXPECT_EQ(left, handed - 1);
  const Level* level = controller->CurrentLevel();
  const PolyMeshBreakable* picture = level ? level->GetMeshLevel() : nullptr;
  ASSERT_NE(picture, nullptr);
  EXPECT_LT(picture->PiecesLeft, picture->TotalPieces);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShellKindsPlayTest,
                         ::testing::Values(KindCase{12, "Shell_Fan", 3.0}, KindCase{18, "Shell_Rocket", 1.5},
                                           KindCase{24, "Shell_PenetrationBall", 3.0},
                                           KindCase{30, "Shell_Rockets", 3.0}),
                         [](const ::testing::TestParamInfo<KindCase>& kind) { return std::string(kind.param.uid).substr(6); });

}  // namespace
}  // namespace pigmenta
