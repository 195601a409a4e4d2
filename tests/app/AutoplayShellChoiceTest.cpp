// Which shell the built-in player loads, on one made-up picture: a dense patch above the
// catapult in an open field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayAim.h"
#include "app/AutoplayShellChoice.h"

namespace pigmenta {
namespace {

// Each row holds the inputs of one AutoplayShellChoice::Pick call and the shell it must return.
// The parameterised test builds the same field of pieces for each row, so only the loaded shell,
// the waiting list, the whole share and the attempt can change the answer.
struct ChoiceCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* loaded;
  // Shell UID and count left. An entry with count 0 can still be listed and must not be picked.
  std::vector<StrInt> waiting;
  float wholeShare;
  int attempt;  // failed tries before this one: 0 plays the usual way, 1 keeps the specials, 2 greedy
  const char* expected;
};

class AutoplayShellChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AutoplayShellChoiceTest, PicksAsAPersonWould) {
  const ChoiceCase& c = GetParam();
  std::vector<AutoplayAim::Piece> pieces;
  // 540 pieces 0.3 apart: x runs from -4.0 to 3.8 and y from 0 to 5.7, all above the catapult at y
  // = -6.
  for (int r = 0; r < 20; ++r) {
    for (int col = 0; col < 27; ++col) pieces.push_back({Vec2(-4.0f + 0.3f * col, 0.3f * r), 0.15f});
  }
  const AutoplayAim aim(Vec2(0.0f, -6.0f), pieces, nullptr);
  EXPECT_EQ(AutoplayShellChoice::Pick(c.loaded, c.waiting, aim, c.wholeShare, c.attempt, nullptr), c.expected);
}

// Rows come in pairs that differ in one input. With one fan waiting and a share of 0.9, attempt 0
// picks the fan, attempt 1 keeps the bomb and attempt 3 picks the fan again.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayShellChoiceTest,
    ::testing::Values(
        ChoiceCase{"FanOnABigWholeArea", "Shell_Bomb", {{"Shell_Bomb", 3}, {"Shell_Fan", 1}}, 0.9f, 0, "Shell_Fan"},
        ChoiceCase{"RocketsBeforeTheFan", "Shell_Bomb", {{"Shell_Fan", 1}, {"Shell_Rockets", 1}}, 0.9f, 0,
                   "Shell_Rockets"},
        ChoiceCase{"NoFanForWhatIsLeft", "Shell_Bomb", {{"Shell_Fan", 1}}, 0.3f, 0, "Shell_Bomb"},
        ChoiceCase{"AFanLoadedLateMakesWayForABomb", "Shell_Fan", {{"Shell_Bomb", 2}}, 0.3f, 0, "Shell_Bomb"},
        ChoiceCase{"TheBallIntoTheThick", "Shell_Bomb", {{"Shell_PenetrationBall", 2}}, 0.3f, 0,
                   "Shell_PenetrationBall"},
        ChoiceCase{"NoBallForTheLastCrumbs", "Shell_Bomb", {{"Shell_PenetrationBall", 2}}, 0.1f, 0, "Shell_Bomb"},
        ChoiceCase{"EntriesUsedUpAreNotThere", "Shell_Bomb", {{"Shell_Fan", 0}}, 0.9f, 0, "Shell_Bomb"},
        ChoiceCase{"OnlySpecialsLeft", "Shell_Fan", {{"Shell_Rockets", 0}}, 0.1f, 0, "Shell_Fan"},
        ChoiceCase{"SecondTryKeepsTheSpecials", "Shell_Bomb", {{"Shell_Fan", 1}}, 0.9f, 1, "Shell_Bomb"},
        ChoiceCase{"SecondTrySpendsThemAtTheEnd", "Shell_Bomb", {{"Shell_Fan", 1}}, 0.2f, 1, "Shell_Fan"},
        ChoiceCase{"ThirdTryTakesWhatBreaksMost", "Shell_Bomb", {{"Shell_Fan", 1}}, 0.2f, 2, "Shell_Fan"},
        ChoiceCase{"FourthTryPlaysTheUsualWayAgain", "Shell_Bomb", {{"Shell_Fan", 1}}, 0.9f, 3, "Shell_Fan"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& choice) { return std::string(choice.param.name); });

}  // namespace
}  // namespace pigmenta
