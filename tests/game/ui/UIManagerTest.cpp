/*
 * Opens panels through the manager and checks the stack, the parent each panel gets and the course
 * of a close. A panel joins the stack when shown, ignores closes and clicks while it appears, and
 * leaves the stack when its close animation ends or its object is destroyed. That is why the tests
 * run 0.6 s after opening and 0.8 s after closing before they go on. The shipped templates are
 * also built in a render world, where one logged line is enough to fail.
 */
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "game/fx/FxTestWorld.h"
#include "game/ui/PanelFixture.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/TermsPanel.h"

namespace pigmenta {
namespace {

using UIManagerTest = PanelFixture;

// Built and started in a render world, where the materials the panels name exist.
class PanelTemplatesTest : public testing::FxTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the next line already uses its `world`.
    FxTest::SetUp();
    world->AddSystem(std::make_unique<UISystem>());
  }
};

TEST_F(PanelTemplatesTest, PanelTemplatesInstantiateWithoutWarnings) {
  // Opened before the first template is parsed, so messages from parsing, instantiating, the first
  // frames and destruction all count as failures.
  LogCapture log;
  for (const char* name : {"TermsPanel", "InfoPanel", "LoaderBetween", "UIRoot"}) {
    const auto parsed = Template::FromJsonText(name, ReadTemplateText(name));
    ASSERT_NE(parsed, nullptr) << name;
    GameObject* object = parsed->Instantiate(*world);
    ASSERT_NE(object, nullptr) << name;
    Run(0.1);
    world->Destroy(object);
  }
  // Gives the last destroyed object its frames too, so that anything logged while it goes is
  // captured before the lines are read.
  Run(0.1);
  for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

TEST_F(UIManagerTest, TemplatesWireTheirFields) {
  TermsPanel* terms = manager->ShowTermsPanel([] {});
  ASSERT_NE(terms, nullptr);
  EXPECT_TRUE(terms->PanelCanvasGroup && terms->InnerPanel && terms->BcgrImage);
  EXPECT_TRUE(terms->AcceptButton && terms->TermsLinkButton && terms->PolicyLinkButton);
  EXPECT_FALSE(terms->CloseButton);
  ASSERT_NE(manager->MainCanvas(), nullptr);
  EXPECT_EQ(terms->GetTransform().Parent(), &manager->MainCanvas()->GetTransform());
  InfoPanel* info = manager->ShowInfoPanel("No internet");
  ASSERT_NE(info, nullptr);
  const Label* text = info->InfoLabel.Get();
  ASSERT_TRUE(text && info->CloseButton);
  EXPECT_EQ(text->Text, "No internet");
  const SafeArea* area = manager->SafeArea();
  ASSERT_NE(area, nullptr);
  // The info panel sits inside the safe area, while the terms panel above hangs directly from the
  // main canvas.
  EXPECT_EQ(info->GetTransform().Parent(), &area->GetTransform());
}

TEST_F(UIManagerTest, StackKeepsOpeningOrderAndClosePanelRemovesOnlyThatPanel) {
  TermsPanel* terms = manager->ShowTermsPanel([] {});
  InfoPanel* first = manager->ShowInfoPanel("one");
  InfoPanel* second = manager->ShowInfoPanel("two");
  EXPECT_EQ(Stack(), (std::vector<Panel*>{terms, first, second}));
  Run(0.6);  // appear animations end
  // ClosePanel returns a routine that has to be started; starting it marks the panel as closing at
  // once, before a frame runs.
  manager->StartRoutine(manager->ClosePanel(first));
  EXPECT_TRUE(first->IsClosing);
  EXPECT_EQ(Stack().size(), 3u);  // until the close animation ends
  Run(0.8);
  EXPECT_EQ(Stack(), (std::vector<Panel*>{terms, second}));
  manager->CloseTopPanel();
  Run(0.8);
  EXPECT_EQ(Stack(), (std::vector<Panel*>{terms}));
  manager->CloseTopPanel();  // the terms panel ignores the back key
  Run(0.8);
  EXPECT_EQ(Stack(), (std::vector<Panel*>{terms}));
  EXPECT_FALSE(terms->IsClosing);
}

TEST_F(UIManagerTest, SecondCloseDuringTheCloseAnimationRunsTheCloseStepsOnce) {
  InfoPanel* info = manager->ShowInfoPanel("x");
  int starts = 0;
  int finishes = 0;
  info->InitCloseCallbacks([&](Panel*) { ++starts; }, [&](Panel*) { ++finishes; });
  info->Close();  // during the appear animation: ignored
  EXPECT_FALSE(info->IsClosing);
  Run(0.6);
  info->Close();
  Run(0.2);
  // Both requests arrive 0.2 s into the close animation. Of the four made in this test only the
  // one after the appear animation counts, so each callback runs once.
  info->Close();
  info->CloseButton->SimulateClick();
  Run(0.8);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finishes, 1);
}

TEST_F(UIManagerTest, DestroyedPanelLeavesTheStack) {
  InfoPanel* first = manager->ShowInfoPanel("one");
  InfoPanel* second = manager->ShowInfoPanel("two");
  Run(0.6);
  first->Close();
  // The object goes before the close animation can finish, so the stack has to drop the panel
  // without the end of that animation.
  world.Destroy(&first->GetGameObject());  // a scene load mid-close
  Run(0.1);
  EXPECT_EQ(Stack(), (std::vector<Panel*>{second}));
  EXPECT_TRUE(manager->IsSomePanelOpened());
  world.Destroy(&second->GetGameObject());
  Run(0.1);
  EXPECT_FALSE(manager->IsSomePanelOpened());
}

TEST_F(UIManagerTest, ClosingDecidesTheCountersByThePanelBeneath) {
  manager->ShowTermsPanel([] {});
  InfoPanel* info = manager->ShowInfoPanel("x");
  // Turned on first, so the false below can only come from the close. It is read with no frame in
  // between: the choice is made as the close starts, not when it ends.
  manager->SetShowUpperRess(true);
  Run(0.6);
  info->Close();
  EXPECT_FALSE(manager->UpperResShown);  // the terms panel beneath wants no counters
}

TEST_F(UIManagerTest, MissingCanvasOrTemplateShowsNothing) {
  // Destroyed immediately, because the reset on the next line runs before any frame could complete
  // a deferred destroy.
  for (GameObject* canvas : world.FindGameObjectsWithTag("MainCanvas")) world.DestroyImmediate(canvas);
  manager->ResetCanvasAndSafeArea();
  LogCapture log;
  EXPECT_EQ(manager->ShowTermsPanel([] {}), nullptr);
  EXPECT_TRUE(log.Contains("ShowTermsPanel"));
  World other;
  other.Services().Add(std::make_unique<TemplateLibrary>());
  auto* bare = other.CreateObject("Game")->AddComponent<UIManager>();
  bare->Init();
  EXPECT_EQ(bare->ShowInfoPanel("x"), nullptr);
  // A failed show must not leave an entry in the stack.
  EXPECT_FALSE(bare->IsSomePanelOpened());
}

TEST_F(UIManagerTest, AnimatingPanelTakesTouchesButItsButtonsDoNotReact) {
  InfoPanel* info = manager->ShowInfoPanel("x");
  Run(0.04);
  int clicks = 0;
  Connection counted = info->CloseButton->OnClick.Connect([&] { ++clicks; });
  const Vec2 ok = Centre(info->CloseButton);
  ASSERT_NE(ui.Raycast(world, ok), nullptr);
  EXPECT_TRUE(ui.Raycast(world, ok)->GetTransform().IsChildOf(info->GetTransform()));
  Tap(ok);
  EXPECT_EQ(clicks, 0);
  EXPECT_NE(ui.Raycast(world, {40, 40}), nullptr);  // the backdrop keeps touches from the level
  Run(0.6);
  // The centre is read again because the appear animation may have moved the button since `ok` was
  // taken.
  Tap(Centre(info->CloseButton));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(info->IsClosing);
  Tap(Centre(info->CloseButton));  // closing: no reaction
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace pigmenta
