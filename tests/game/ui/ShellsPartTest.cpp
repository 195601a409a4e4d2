/*
 * Feeds the shell column of the play display with lists of identifiers and counts, runs frames
 * until the slides are over, then reads back the views, their counts and their positions. What a
 * new list does on screen depends on the one set before it, so the main test lets one list settle
 * before setting the next. Where a test reuses the column, Disable(false) and then SetNewGame come
 * before the new list. The icon index is checked on its own, without a world.
 */
#include "engine/core/Log.h"
#include "game/ui/DisplayFixture.h"

namespace pigmenta {
namespace {

using ShellsPartTest = DisplayFixture;

// One change of the list: `before` is set and left to settle, then `after` is set, and `types` and
// `amounts` are what the column must then hold.
struct ColumnCase {
  const char* name;
  std::vector<StrInt> before;
  std::vector<StrInt> after;
  std::vector<std::string> types;
  std::vector<int32_t> amounts;
  float scrolled;  // rows the container moved up
};

// The catapult's waiting list changes one shot at a time; the column follows with counts,
// scrolls and slides.
TEST_F(ShellsPartTest, FollowsTheWaitingList) {
  const std::vector<ColumnCase> cases = {
      {"count drops", {{"Shell_Bomb", 2}, {"Shell_Fan", 1}}, {{"Shell_Bomb", 1}, {"Shell_Fan", 1}},
       {"Shell_Bomb", "Shell_Fan"}, {1, 1}, 0.0f},
      {"first kind used up", {{"Shell_Bomb", 1}, {"Shell_Fan", 1}}, {{"Shell_Fan", 1}}, {"Shell_Fan"}, {1}, 1.0f},
      {"single view replaced", {{"Shell_Bomb", 1}}, {{"Shell_Fan", 1}}, {"Shell_Fan"}, {1}, 0.0f},
      {"emptied", {{"Shell_Bomb", 1}}, {}, {}, {}, 0.0f},
  };
  StartPlay();
  // Read once for all cases, so the reset must also bring the container back: the second case
  // leaves it one row up, and the third expects it at `start` again.
  const float start = ContainerY();
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.name);
    column->Disable(false);
    column->SetNewGame();
    Run(0.1);
    column->Set(c.before);
    Run(0.6);
    // Held as Ref because the next Set may destroy some of these views; a Ref to a destroyed view
    // tests false, where a raw pointer would dangle.
    std::vector<Ref<ShellUIView>> old(column->ViewList.begin(), column->ViewList.end());
    column->Set(c.after);
    Run(0.6);
    EXPECT_EQ(Types(), c.types);
    EXPECT_EQ(Amounts(), c.amounts);
    EXPECT_FLOAT_EQ(ContainerY(), start + ShellsPart::Y_BETWEEN * c.scrolled);
    // A used-up view slides out and is gone; the others are the same views as before.
    for (const Ref<ShellUIView>& view : old) {
      const bool kept = std::find(column->ViewList.begin(), column->ViewList.end(), view) != column->ViewList.end();
      EXPECT_EQ(static_cast<bool>(view), kept);
    }
  }
}

TEST_F(ShellsPartTest, ViewsSlideInFromTheLeftAndStack) {
  StartPlay();
  column->Set({{"Shell_Bomb", 2}, {"Shell_Rocket", 1}, {"Shell_SteelBall", 3}});
  ASSERT_EQ(column->ViewList.size(), 3u);
  // No frame has run since Set, so the view still stands at its starting x.
  EXPECT_FLOAT_EQ(Must(Must(column->ViewList[0]).ViewRect).AnchoredPosition.x, ShellUIView::kOutsideX);
  Run(0.6);
  for (size_t i = 0; i < 3; ++i) {
    const Vec2 at = Must(Must(column->ViewList[i]).ViewRect).AnchoredPosition;
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, -ShellsPart::Y_BETWEEN * static_cast<float>(i));
  }
  EXPECT_EQ(Must(Must(column->ViewList[2]).numShellsLeftLabel).Text, "3");
}

TEST_F(ShellsPartTest, TappingAViewMovesItFirstOnlyWhenSwitchingIsAllowed) {
  for (const bool canSwitch : {false, true}) {
    SCOPED_TRACE(canSwitch ? "switching allowed" : "switching off");
    StartPlay();
    column->Disable(false);
    column->SetNewGame();
    column->CanSwitchShells = canSwitch;
    std::vector<int32_t> calls;
    column->RearrangeShellsOrderCallback = [&calls](ShellUIView*, int32_t index) { calls.push_back(index); };
    column->Set({{"Shell_Bomb", 1}, {"Shell_Rocket", 1}, {"Shell_SteelBall", 1}});
    Run(0.6);
    std::vector<ShellUIView*> views;
    // Copied before the tap because the tap reorders ViewList; views[2] goes on naming the view
    // that was in the third row.
    for (const Ref<ShellUIView>& view : column->ViewList) views.push_back(view.Get());
    Tap(Centre(Must(column->ViewList[2]).ViewRect));
    Run(column->SwitchTime + 0.1);
    if (!canSwitch) {
      EXPECT_TRUE(calls.empty());
      EXPECT_EQ(Types(), (std::vector<std::string>{"Shell_Bomb", "Shell_Rocket", "Shell_SteelBall"}));
      continue;
    }
    // The callback gets the row the view was tapped in, 2, not its new row 0.
    EXPECT_EQ(calls, std::vector<int32_t>{2});
    EXPECT_EQ(Types(), (std::vector<std::string>{"Shell_SteelBall", "Shell_Bomb", "Shell_Rocket"}));
    EXPECT_FLOAT_EQ(Must(Must(views[2]).ViewRect).AnchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(Must(Must(views[0]).ViewRect).AnchoredPosition.y, -ShellsPart::Y_BETWEEN);
    EXPECT_FLOAT_EQ(Must(Must(views[1]).ViewRect).AnchoredPosition.y, -2.0f * ShellsPart::Y_BETWEEN);
  }
}

TEST_F(ShellsPartTest, DisabledColumnIgnoresUpdatesAndLandingFallsBackToTheContainer) {
  StartPlay();
  column->Set({{"Shell_Bomb", 1}});
  EXPECT_EQ(column->GetNextShellTransformByID("Shell_Bomb"), &Must(Must(column->ViewList[0]).nextShellTypeImage).GetTransform());
  column->Disable(true);
  column->Set({{"Shell_Fan", 2}});
  EXPECT_TRUE(column->ViewList.empty());
  LogCapture log;
  // With no view left to match, the lookup still returns a transform, the container's, and logs
  // why.
  EXPECT_EQ(column->GetNextShellTransformByID("Shell_Bomb"), &Must(column->Container).GetTransform());
  EXPECT_TRUE(log.Contains("ViewList is null"));
}

TEST(ShellUIViewSprites, IconIndexByIdentifier) {
  // Identifiers must match in full: Shell_Rocket gives 4 and Shell_Rockets 6, though one is a
  // prefix of the other.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"Shell_SteelBall", 0}, {"Shell_Bomb", 1}, {"Shell_Shuriken", 2}, {"Shell_PenetrationBall", 3},
      {"Shell_Rocket", 4},    {"Shell_Fan", 5},  {"Shell_Rockets", 6},  {"", 0}};
  for (const auto& [id, index] : cases) EXPECT_EQ(ShellUIView::SpriteIndex(id), index) << id;
}

}  // namespace
}  // namespace pigmenta
