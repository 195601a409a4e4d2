/*
 * Checks how the UI manager opens, stacks and closes full-screen panels, with two bare panels
 * built from JSON templates. Open hands a request to the manager and keeps the close function it
 * gets back, Run lets the delayed and animated steps pass, and the tests then read the stack and
 * the manager's flags. Requests compete for one busy state, so the moment at which each is made,
 * before or after a Run, decides what is expected. The last tests cover popups, the back key and
 * two refusals that only log a line.
 */
#include <map>

#include "engine/input/InputSystem.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/ui/PanelFixture.h"
#include "ui/panels/InfoPanel.h"

namespace pigmenta {

// Full-screen panels of later parts are plain Panels as far as the manager goes; these two
// stand in for one that wants the counters (the shop) and one that does not (the gallery).
class CountersScreen final : public Panel {
  PG_COMPONENT(CountersScreen)
 public:
  bool IsNeedRes() const override { return true; }
};
// Registration lets the template loader find the class by the type name written in the JSON.
PG_REGISTER_COMPONENT(CountersScreen)

class PlainScreen final : public Panel {
  PG_COMPONENT(PlainScreen)
};
PG_REGISTER_COMPONENT(PlainScreen)

namespace {

using Kind = UIManager::FullscreenKind;

class FullscreenPanelsTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // The type name serves as template name, root object name and component type at once, so one
    // string works for Open, Opened and closes.
    for (const char* type : {"CountersScreen", "PlainScreen"}) {
      const std::string text = std::string(R"({"format":"pigmenta-template","version":1,"root":{"name":")") + type +
                               R"(","components":[{"type":"RectTransform","fields":{}},{"type":")" + type +
                               R"(","fields":{}}]}})";
      ASSERT_TRUE(library.AddJsonText(type, text));
    }
    GameObject* overlay = library.Instantiate("LoaderBetween", world);
    ASSERT_NE(overlay, nullptr);
    manager->SetupForScene(overlay->GetComponent<LoaderBetween>());
    level = world.CreateObject("Display");
    // This object stands for the level; the tests watch the manager switch it off under a
    // full-screen panel and on again.
    manager->UIElementsContainer = level;
  }
  /// Opens `templateName` as `kind`; its close function is kept under the template's name.
  bool Open(Kind kind, const std::string& templateName, float delay = 0.0f, bool force = false) {
    // The result tells only whether the request was taken, not whether a panel will appear. The
    // callback stores the close function when the panel is set up, so closes has no entry before
    // that, and calling a missing one would throw.
    return manager->ShowFullscreenPanel(
        kind, templateName, [this, templateName](Panel&, std::function<void()> close) { closes[templateName] = close; },
        delay, force);
  }
  size_t Opened(std::string_view type) {
    size_t n = 0;
    // Null entries in the stack are skipped; each match adds 1.
    for (Panel* panel : Stack()) n += panel && panel->TypeName() == type;
    return n;
  }

  GameObject* level = nullptr;
  std::map<std::string, std::function<void()>> closes;
};

TEST_F(FullscreenPanelsTest, OpeningTwiceShowsOnePanelAndHidesTheLevel) {
  EXPECT_TRUE(Open(Kind::Shop, "CountersScreen"));
  EXPECT_TRUE(Open(Kind::Shop, "CountersScreen"));  // the template exists; the routine refuses
  EXPECT_TRUE(manager->IsPanelShowing);
  Run(1.2);
  EXPECT_EQ(Opened("CountersScreen"), 1u);
  EXPECT_TRUE(manager->IsShopPanelShown);
  EXPECT_FALSE(manager->IsPanelShowing);
  EXPECT_FALSE(level->ActiveSelf());
  Open(Kind::Shop, "CountersScreen");
  Run(1.2);
  EXPECT_EQ(Opened("CountersScreen"), 1u);
  EXPECT_FALSE(Open(Kind::Shop, "NoSuchPanel"));
  EXPECT_FALSE(manager->IsPanelShowing);  // the busy flag is set only after the template was found
}

TEST_F(FullscreenPanelsTest, ClosingBehindTheOverlayClearsTheFlagAndShowsWhatWasBeneath) {
  Open(Kind::Achievements, "CountersScreen");
  Run(1.2);
  Open(Kind::Gallery, "PlainScreen");
  Run(1.2);
  Panel* gallery = Stack().back();
  Panel* achievements = Stack().front();
  EXPECT_FALSE(achievements->GetGameObject().ActiveSelf());
  EXPECT_FALSE(manager->UpperResShown);  // the gallery hides the counters
  closes["PlainScreen"]();
  // Closing takes time: the flag is up at once, but the stack is read only after the overlay has
  // had its 1.2 s.
  EXPECT_TRUE(manager->IsPanelClosing);
  Run(1.2);
  EXPECT_EQ(Stack(), std::vector<Panel*>{achievements});
  EXPECT_TRUE(achievements->GetGameObject().ActiveSelf());
  // The level stays hidden here because the achievements panel still covers it; it returns only
  // with an empty stack.
  EXPECT_FALSE(level->ActiveSelf());
  (void)gallery;
  closes["CountersScreen"]();
  Run(1.2);
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(manager->IsAchievementsPanelShown);
  EXPECT_TRUE(level->ActiveSelf());
  EXPECT_TRUE(manager->UpperResShown);
}

TEST_F(FullscreenPanelsTest, ClosingWhileAnotherOpensDoesNothing) {
  Open(Kind::Shop, "CountersScreen");
  Run(1.2);
  Open(Kind::Achievements, "PlainScreen");
  // No Run separates this from the Open above, so the manager is still busy and must ignore the
  // close.
  closes["CountersScreen"]();
  Run(1.2);
  EXPECT_EQ(Stack().size(), 2u);
  EXPECT_TRUE(manager->IsShopPanelShown);
}

TEST_F(FullscreenPanelsTest, ForcedDailyBonusOpensWhileBusyButNeverTwice) {
  Open(Kind::Gallery, "PlainScreen");
  Open(Kind::DailyBonus, "CountersScreen", 0.0f, false);  // busy: dropped
  Run(0.1);
  // Both forced requests are made in the same frame, before either panel exists, so the check
  // against a second copy has to hold later as well.
  Open(Kind::DailyBonus, "CountersScreen", 0.0f, true);
  Open(Kind::DailyBonus, "CountersScreen", 0.0f, true);
  Run(2.0);
  EXPECT_EQ(Opened("PlainScreen"), 1u);
  EXPECT_EQ(Opened("CountersScreen"), 1u);
  EXPECT_TRUE(manager->IsDailyBonusPanelShown);
}

TEST_F(FullscreenPanelsTest, DelayedRequestIsCheckedWhenItsDelayEnds) {
  Open(Kind::DailyBonus, "CountersScreen", 1.0f);
  Run(0.5);
  EXPECT_TRUE(Stack().empty());
  Open(Kind::Shop, "PlainScreen");  // busy when the delay ends
  // 0.5 + 0.6 = 1.1 s, just past the delay of 1.0 s, while the shop request is still in progress.
  // The late request is dropped, not queued: 2 s more don't bring it back.
  Run(0.6);
  EXPECT_EQ(Stack().size(), 1u);
  Run(2.0);
  EXPECT_EQ(Opened("CountersScreen"), 0u);
}

// A popup over a full-screen panel leaves it visible; closing the popup leaves the counters
// as that panel asks.
TEST_F(FullscreenPanelsTest, PopupOverAFullscreenPanelLeavesTheCountersAsItAsks) {
  for (const auto& [type, wantsCounters] : {std::pair{"CountersScreen", true}, std::pair{"PlainScreen", false}}) {
    SCOPED_TRACE(type);
    Open(Kind::Achievements, type);
    Run(1.2);
    Panel* screen = Stack().back();
    InfoPanel* info = manager->ShowInfoPanel("hello");
    // The counters are put in the state opposite to the wanted one, so the check after Close
    // passes only if closing the popup sets them anew.
    manager->SetShowUpperRess(!wantsCounters);
    Run(0.6);
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    info->Close();
    EXPECT_EQ(manager->UpperResShown, wantsCounters);
    Run(0.8);
    closes[type]();
    Run(1.2);
    ASSERT_TRUE(Stack().empty());
  }
}

TEST_F(FullscreenPanelsTest, BackKeyClosesTheTopPanelOrAsksToQuit) {
  auto& input = world.AddSystem(std::make_unique<InputSystem>());
  AddGameRoot(0, 5);
  InfoPanel* info = manager->ShowInfoPanel("hello");
  input.InjectKey("back");
  Run(0.1);
  // The key came as the popup was starting to appear; back is ignored until that ends, so the same
  // key works half a second later.
  EXPECT_FALSE(info->IsClosing);  // still appearing
  Run(0.5);
  input.InjectKey("back");
  Run(0.1);
  EXPECT_TRUE(info->IsClosing);
  Run(0.8);
  input.InjectKey("back");  // empty stack: the exit question
  Run(0.1);
  ASSERT_EQ(Stack().size(), 1u);
  EXPECT_EQ(Stack().back()->TypeName(), "ExitPanel");
}

TEST_F(FullscreenPanelsTest, GiftWithoutGemsIsAnErrorLine) {
  LogCapture log;
  EXPECT_FALSE(manager->ShowSubGiftPanel(0));
  EXPECT_TRUE(log.Contains("NumEverydayGems must be greater than 0"));
  // Cleared so that the next check can't match a line from the first call.
  log.Clear();
  manager->ShowNoAdsPanel();
  EXPECT_TRUE(log.Contains("No Ads available right now"));
}

}  // namespace
}  // namespace pigmenta
