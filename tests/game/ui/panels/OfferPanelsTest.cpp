/*
 * Drives the shell offer and no-gems panels through the panel manager with simulated taps, then
 * checks gems, callbacks, labels and the panel stack. A typical test adds a game root holding a
 * number of gems, shows a panel, runs 0.6 s so the appear animation ends, taps, and runs another
 * 0.8 s where it needs the closing to finish. Tapping straight after showing would not work, since
 * a panel ignores close requests while it is appearing.
 */
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "config/UIText.h"
#include "game/ui/PanelFixture.h"
#include "ui/ShellView.h"
#include "ui/panels/AddShellsPanel.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/NoResPanel.h"

namespace pigmenta {
namespace {

using OfferPanelsTest = PanelFixture;

// The price is the product cut down to a whole number, not rounded: 3 x 1.5 = 4.5 gives 4, and 5 x
// 1.44 = 7.2 gives 7. The 10 x 1.2 case guards the other side, where float error must not turn 12
// into 11.
TEST(ShellViewPrice, WholePartOfCountTimesCoefficient) {
  struct Case {
    int32_t count;
    float coef;
    int32_t price;
  };
  const std::vector<Case> cases = {{3, 1.5f, 4}, {5, 1.2f * 1.2f, 7}, {3, 2.0f, 6}, {1, 1.0f, 1}, {10, 1.2f, 12}, {0, 1.5f, 0}};
  for (const Case& c : cases) EXPECT_EQ(ShellView::PriceOf(c.count, c.coef), c.price) << c.count << " x " << c.coef;
}

// A buy tile pays when chosen and refunds exactly that when unchosen; the continue button
// is dimmed whenever nothing is chosen.
TEST_F(OfferPanelsTest, ChoosingPaysUnchoosingRefundsAndContinueFollows) {
  AddGameRoot(10, 5);
  std::vector<std::vector<std::string>> delivered;
  // The last argument is 0 here, so both tiles are bought with gems; the tests below that pass 1
  // get a video tile in first place.
  AddShellsPanel* panel = manager->ShowAddShellsPanel(
      {{"Shell_Bomb", 3}, {"Shell_Rocket", 2}}, 1.5f,
      [&delivered](const std::vector<std::string>& ids) { delivered.push_back(ids); }, nullptr, 0);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Views().size(), 2u);
  Run(0.6);
  ShellView* bomb = &Must(panel->Views()[0]);
  EXPECT_EQ(bomb->Price(), 4);
  EXPECT_EQ(Must(bomb->CostLabel).Text, "4");
  CanvasGroup* continueGroup = &Must(panel->ButtonCanvasGroup);
  EXPECT_FLOAT_EQ(continueGroup->Alpha, AddShellsPanel::kDimmedAlpha);
  EXPECT_FALSE(continueGroup->Interactable);

  // Payment happens at the tap, not at continue: 10 - 4 leaves 6 gems, and the second tap brings
  // back the same 4.
  Tap(Centre(bomb->MainButton));
  EXPECT_EQ(Gems(), 6);
  EXPECT_TRUE(bomb->IsChecked);
  EXPECT_EQ(panel->ShellsToAddList, std::vector<std::string>{"Shell_Bomb"});
  EXPECT_FLOAT_EQ(continueGroup->Alpha, 1.0f);
  Tap(Centre(bomb->MainButton));
  EXPECT_EQ(Gems(), 10);
  EXPECT_TRUE(panel->ShellsToAddList.empty());
  EXPECT_FLOAT_EQ(continueGroup->Alpha, AddShellsPanel::kDimmedAlpha);

  Tap(Centre(Must(panel->Views()[1]).MainButton));  // 2 x 1.5 = 3 gems
  EXPECT_EQ(Gems(), 7);
  Tap(Centre(panel->ReplayButton));
  // Continue delivers once, with the ids still chosen at that moment. The bomb was unchosen and
  // refunded, so it must not appear.
  EXPECT_EQ(delivered, (std::vector<std::vector<std::string>>{{"Shell_Rocket"}}));
  EXPECT_TRUE(panel->IsClosing);
}

// The tile costs 5 x 1.0 = 5 gems and the player has 3. The payment must fail as a whole: no gems
// taken, no tile checked, and the button still usable for another try.
TEST_F(OfferPanelsTest, AnUncoveredPaymentOpensTheNoGemsPanelAndChangesNothing) {
  AddGameRoot(3, 5);
  AddShellsPanel* panel = manager->ShowAddShellsPanel({{"Shell_Bomb", 5}}, 1.0f, nullptr, nullptr, 0);
  ASSERT_NE(panel, nullptr);
  Run(0.6);
  ShellView* tile = &Must(panel->Views()[0]);
  Tap(Centre(tile->MainButton));
  EXPECT_EQ(Gems(), 3);
  EXPECT_FALSE(tile->IsChecked);
  EXPECT_TRUE(Must(tile->MainButton).Interactable);
  // The offer stays open beneath the no-gems panel, so the player comes back to it.
  ASSERT_EQ(Stack().size(), 2u);
  EXPECT_NE(dynamic_cast<NoResPanel*>(Stack().back()), nullptr);
}

// The caller's close callback (the fail menu, the level restart) runs once, whatever
// closes the panel and however often; the continue button never runs it.
TEST_F(OfferPanelsTest, CloseCallbackRunsOnceAndNeverAfterContinue) {
  struct Case {
    const char* name;
    bool viaContinue;
  };
  for (const Case c : {Case{"declined twice", false}, Case{"continued", true}}) {
    SCOPED_TRACE(c.name);
    int closes = 0;
    int starts = 0;
    // An empty delivery adds 1 and a filled one adds 100, so a total of exactly 1 proves a single
    // call with an empty list.
    AddShellsPanel* panel = manager->ShowAddShellsPanel(
        {{"Shell_Bomb", 1}}, 1.0f, [&starts](const std::vector<std::string>& ids) { starts += ids.empty() ? 1 : 100; },
        [&closes] { ++closes; }, 0);
    ASSERT_NE(panel, nullptr);
    manager->CloseTopPanel();  // during the appear animation: ignored
    Run(0.6);
    if (c.viaContinue) {
      // Called directly because the button's group is not interactable while nothing is chosen, as
      // the first panel test checks.
      panel->OnContinue();
    } else {
      // The tap starts the closing and the manager's request arrives while it is still running;
      // the callback must not run a second time for it.
      Tap(Centre(panel->CloseButton));
      manager->CloseTopPanel();
    }
    Run(0.8);
    EXPECT_EQ(closes, c.viaContinue ? 0 : 1);
    EXPECT_EQ(starts, c.viaContinue ? 1 : 0);  // nothing chosen: an empty list
    EXPECT_TRUE(Stack().empty());
  }
}

// One panel class serves both layouts. The ads layout has a close button that runs the caller's
// callback and an ad button on its tile; the gift layout hides the close button, marks its tile as
// free and closes as soon as that tile is tapped.
TEST_F(OfferPanelsTest, LayoutsOfTheRewardPanel) {
  int restarts = 0;
  AddShellsPanel* replay = manager->ShowAdsShellsPanel({{"Shell_Rocket", 2}}, [&restarts] { ++restarts; });
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(Must(replay->TitleLabel).Text, "SID_ADD_SHELLS_T");
  EXPECT_TRUE(Must(Must(replay->Views()[0]).RewardedAdButton).ActiveSelf());
  EXPECT_EQ(Must(Must(replay->Views()[0]).AmountLabel).Text, "x2");
  Run(0.6);
  Tap(Centre(replay->CloseButton));
  // The first panel has to finish closing before the second opens, so that the taps below meet the
  // gift panel alone.
  Run(0.8);
  EXPECT_EQ(restarts, 1);

  AddShellsPanel* gift = manager->ShowSubGiftShellsPanel({{"Shell_Bomb", 3}}, nullptr);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(Must(gift->TitleLabel).Text, "SID_GIFT_SHELLS_T");
  EXPECT_FALSE(Must(gift->CloseButton).GetGameObject().ActiveSelf());
  EXPECT_TRUE(Must(gift->SubPoint).ActiveSelf());
  EXPECT_FALSE(Must(Must(gift->Views()[0]).RewardedAdButton).ActiveSelf());
  EXPECT_TRUE(Must(Must(gift->Views()[0]).FreeLabel).GetGameObject().ActiveSelf());
  Run(0.6);
  Tap(Centre(Must(gift->Views()[0]).MainButton));
  EXPECT_TRUE(gift->IsClosing);
}

// Until rewarded videos are served a video tile says so and can be tapped again.
TEST_F(OfferPanelsTest, VideoTileTellsThatNoVideoIsAvailable) {
  AddGameRoot(0, 5);
  // The final 1 turns the first tile into a video tile. Its configured count of 3 drops to one
  // shell, while the second tile keeps its gem price of 1 x 1.0 = 1.
  AddShellsPanel* panel = manager->ShowAddShellsPanel({{"Shell_Bomb", 3}, {"Shell_Rocket", 1}}, 1.0f, nullptr, nullptr, 1);
  ASSERT_NE(panel, nullptr);
  ShellView* video = &Must(panel->Views()[0]);
  EXPECT_EQ(video->Shell.I, 1);  // a single shell for a video
  EXPECT_EQ(Must(panel->Views()[1]).Price(), 1);
  Run(0.6);
  // Capturing starts just before the tap, so the message found can only come from the tap itself.
  LogCapture log;
  Tap(Centre(video->MainButton));
  EXPECT_TRUE(log.Contains("No Ads available right now"));
  ASSERT_EQ(Stack().size(), 2u);
  auto* info = dynamic_cast<InfoPanel*>(Stack().back());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Must(info->InfoLabel).Text, "No Ads available right now");
  EXPECT_TRUE(Must(video->MainButton).Interactable);
  // The panel remembers which shell the tapped video tile stands for, with the reduced amount of
  // one and not the configured three.
  EXPECT_EQ(panel->ShellStrInt, (StrInt{"Shell_Bomb", 1}));
}

// The shell shop's six offers: full-size tiles in rows of three, all inside the window, and
// a bought tile promises what a tap delivers (one shell), not its configured count.
TEST_F(OfferPanelsTest, TheShellShopShowsEveryTileWholeAndPromisesOneShell) {
  AddGameRoot(100, 5);
  const std::vector<StrInt> offers = {{"Shell_Bomb", 10}, {"Shell_SteelBall", 8}, {"Shell_Shuriken", 12},
                                      {"Shell_PenetrationBall", 18}, {"Shell_Fan", 22}, {"Shell_Rockets", 30}};
  AddShellsPanel* panel = manager->ShowAddShellsPanel(offers, 1.0f, nullptr, nullptr, 1);
  ASSERT_NE(panel, nullptr);
  Run(0.6);
  const RectTransform& window = Must(panel->InnerPanel);
  Vec3 frame[4];
  window.GetWorldCorners(frame);
  // Corners 0 and 2 lie diagonally opposite, so their minimum and maximum span the window
  // whichever of them is the lower one.
  const Vec3 lo = glm::min(frame[0], frame[2]), hi = glm::max(frame[0], frame[2]);
  std::set<float> rows;
  for (size_t i = 0; i < panel->Views().size(); ++i) {
    SCOPED_TRACE(offers[i].S);
    ShellView& tile = Must(panel->Views()[i]);
    const auto& rect = Must(tile.GetGameObject().GetComponent<RectTransform>());
    // Equal world scale means the tile was not shrunk to make six fit; without this check a
    // scaled-down grid would still pass the bounds test below.
    EXPECT_NEAR(rect.GetTransform().LossyScale().x, window.GetTransform().LossyScale().x, 1e-4f) << "shrunk";
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    for (const Vec3& at : corners) {
      EXPECT_TRUE(at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y) << "a corner is outside the window";
    }
    // Rounding the centre's height lets tiles of one row fall on the same set entry despite small
    // float differences. Six tiles in rows of three must leave two entries.
    rows.insert(std::round(rect.WorldCenter().y));
    // The first tile is the video one and has no gem price to compare. For the others the
    // coefficient is 1.0, so the price equals the configured count, such as 8 for the second.
    if (i > 0) {
      EXPECT_FALSE(Must(tile.AmountLabelParent).ActiveSelf());
      EXPECT_EQ(tile.Price(), offers[i].I);
    }
  }
  EXPECT_EQ(rows.size(), 2u);
}

// The failure texts replace the title and hint of a panel that is already open. Comparing through
// the localisation keys keeps the test independent of the wording.
TEST_F(OfferPanelsTest, AfterAFailTheOfferSaysWhatHappened) {
  AddGameRoot(100, 5);
  AddShellsPanel* panel = manager->ShowAddShellsPanel({{"Shell_Bomb", 3}}, 1.0f, nullptr, nullptr, 0);
  ASSERT_NE(panel, nullptr);
  panel->ShowFailure();
  EXPECT_EQ(Must(panel->TitleLabel).Text, LocalizedText(AddShellsPanel::kFailTitleKey));
  EXPECT_EQ(Must(panel->HintLabel).Text, LocalizedText(AddShellsPanel::kFailHintKey));
}

// Showing the panel also brings up the upper resources display. After the bank button the panel
// must leave the stack completely, with nothing else left open on it.
TEST_F(OfferPanelsTest, NoGemsPanelLeadsToTheShopAndCloses) {
  NoResPanel* panel = manager->ShowNoResPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsNeedRes());
  EXPECT_TRUE(manager->UpperResShown);
  Run(0.6);
  Tap(Centre(panel->GoToBankButton));
  EXPECT_TRUE(panel->IsClosing);
  Run(0.8);
  EXPECT_TRUE(Stack().empty());
}

}  // namespace
}  // namespace pigmenta
