/*
 * Drives the in-level display that the fixture builds from its template: a test makes a call, lets
 * Run advance the animations, then reads labels, positions and fills. Tests about amounts call
 * AddGameRoot before display->Init, so that the counters start from a wallet. State flags and
 * active buttons are often checked before the next Run, since they change within the call, while
 * positions, alpha and scale need time to arrive.
 */
#include "engine/core/Log.h"
#include "game/ui/DisplayFixture.h"
#include "engine/tween/Tweens.h"
#include "ui/HealthUI.h"
#include "ui/PlayButton.h"
#include "ui/ResVFX.h"

namespace pigmenta {
namespace {

using DisplayPartsTest = DisplayFixture;

// The object must carry a RectTransform, as the pointer is dereferenced unchecked. A reference is
// returned so that its address can also be used to ask for a running tween.
RectTransform& RectOf(Component& component) { return *component.GetGameObject().GetComponent<RectTransform>(); }

TEST_F(DisplayPartsTest, ProgressBarCompletesThenSlidesAway) {
  StartPlay();
  LevelProgressSlider* bar = display->LevelProgressSlider.Get();
  ASSERT_TRUE(bar && bar->ProgressSlider && bar->FinalSlider);
  Run(0.8);
  EXPECT_TRUE(bar->IsShown);
  EXPECT_FLOAT_EQ(RectOf(*bar).AnchoredPosition.y, LevelProgressSlider::kShownY);
  EXPECT_EQ(Must(bar->CurrentLevelLabel).Text, "1");
  EXPECT_EQ(Must(bar->NextLevelLabel).Text, "2");
  bar->GoToValue(0.5f);
  Run(0.3);
  EXPECT_FLOAT_EQ(Must(bar->ProgressSlider).Value(), 0.5f);
  EXPECT_FLOAT_EQ(Must(bar->FinalSlider).FillAmount, 0.0f);
  // Only the full value reaches FinalSlider; at 0.5 its fill stayed at 0. Once it is filled the
  // bar marks itself as not shown, and the hidden position is read after a further 0.72 seconds to
  // let the slide end.
  bar->GoToValue(1.0f);
  Run(0.52);
  EXPECT_FLOAT_EQ(Must(bar->FinalSlider).FillAmount, 1.0f);
  EXPECT_FALSE(bar->IsShown);
  Run(0.72);
  EXPECT_FLOAT_EQ(RectOf(*bar).AnchoredPosition.y, LevelProgressSlider::kHiddenY);
}

TEST_F(DisplayPartsTest, CountersSlideOnlyOnAChangeOfState) {
  UpperResources* counters = display->ResContainer.Get();
  ASSERT_NE(counters, nullptr);
  // The next call is a no-op only if the counters start out shown, so this has to hold before the
  // missing tween proves anything.
  ASSERT_TRUE(counters->IsShown);
  counters->SetShow(true);  // already shown: no tween
  EXPECT_FALSE(IsTweening(&RectOf(*counters)));
  counters->SetShow(false);
  Run(0.75);
  EXPECT_FLOAT_EQ(RectOf(*counters).AnchoredPosition.y, UpperResources::kHiddenY);
  counters->SetShow(true);
  Run(0.75);
  EXPECT_FLOAT_EQ(RectOf(*counters).AnchoredPosition.y, UpperResources::kShownY);
}

TEST_F(DisplayPartsTest, CountersFollowTheWalletAndRejectUnknownTypes) {
  AddGameRoot(40, 3);
  display->Init(nullptr, nullptr);
  UpperResources* counters = &Must(display->ResContainer);
  EXPECT_EQ(Must(counters->GemsLabel).Text, "40");
  EXPECT_EQ(Must(Must(counters->HealthUI).NumLabel).Text, "3");
  wallet->AddGems(5, false);
  // There is no Run between the payment and the check: the label must follow the wallet within the
  // AddGems call.
  EXPECT_EQ(Must(counters->GemsLabel).Text, "45");
  LogCapture log;
  Resource odd;
  odd.Type = static_cast<ResType>(7);
  counters->UpdateResources(odd);
  EXPECT_TRUE(log.Contains("Whonr Res Type!"));
}

// A reward flies to its counter: the counter shows the old amount until the icons land.
TEST_F(DisplayPartsTest, RewardReachesTheCounterWhenTheIconsLand) {
  AddGameRoot(40, 3);
  display->Init(nullptr, nullptr);
  UpperResources* counters = &Must(display->ResContainer);
  const Resource reward(ResType::GEMS, 9);
  // The wallet holds 49 from here on while the label stays at 40. Without the silent flag the
  // counter would jump at once and the icons would have nothing left to announce.
  wallet->AddRes(&reward, true);  // silent: the effect announces it
  manager->ShowVFX(reward, &counters->GetTransform());
  ResVFX* effect = world.FindObjectOfType<ResVFX>();
  ASSERT_NE(effect, nullptr);
  std::vector<Image*> icons;
  effect->GetGameObject().GetComponentsInChildren(icons);
  EXPECT_EQ(icons.size(), 4u);
  Run(0.3);
  EXPECT_EQ(Must(counters->GemsLabel).Text, "40");
  Run(3.0);
  EXPECT_EQ(Must(counters->GemsLabel).Text, "49");
  EXPECT_EQ(world.FindObjectOfType<ResVFX>(true), nullptr);
}

TEST(ResVFXCount, IconsPerAmount) {
  // These pairs fit amount / 3 + 1 in whole numbers, capped at 11: 9 gives 4, 32 gives 11, and 33
  // would give 12 but stays at 11.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 1}, {2, 1}, {3, 2}, {9, 4}, {32, 11}, {33, 11}, {100, 11}};
  for (const auto& [amount, icons] : cases) EXPECT_EQ(ResVFX::IconCount(amount), icons) << amount;
}

// The two faces: play shows the in-game face at once; a failure fades it and brings the
// menu back later.
TEST_F(DisplayPartsTest, RetryFadesTheGameFaceThenShowsTheMenu) {
  StartPlay();
  CanvasGroup* inGame = display->InGameGroup.Get();
  ASSERT_NE(inGame, nullptr);
  EXPECT_FLOAT_EQ(inGame->Alpha, 1.0f);
  display->ShowElementsForState(LevelState::RETRY);
  // Input is cut off at once, while the face is still fading. The replay text must be absent at
  // 0.52 seconds and present at 0.82, which pins the delay between the two faces.
  EXPECT_FALSE(inGame->Interactable);
  Run(0.52);
  EXPECT_FLOAT_EQ(inGame->Alpha, 0.0f);
  EXPECT_NE(Must(Must(display->PlayButton).MainText).Text, "SID_REPLAY");
  Run(0.3);
  EXPECT_EQ(Must(Must(display->PlayButton).MainText).Text, "SID_REPLAY");
  EXPECT_TRUE(Must(display->PlayButton).GetGameObject().ActiveSelf());
}

TEST_F(DisplayPartsTest, CompletedPictureOffersContinueAndShare) {
  StartPlay();
  column->Set({{"Shell_Bomb", 2}});
  display->OnLevelProgress(1.0f, 3, 120);
  EXPECT_TRUE(column->Disabled);
  EXPECT_FALSE(Must(display->BackButton).GetGameObject().ActiveSelf());
  EXPECT_TRUE(Must(display->ContinueButton).GetGameObject().ActiveSelf());
  EXPECT_TRUE(Must(display->ShareButton).GetGameObject().ActiveSelf());
  // The pop-in scales the parent of the button, not the button itself, so the scale is read there.
  // It has to reach full size before the tap that dismisses both buttons.
  Run(0.9);
  EXPECT_FLOAT_EQ(Must(Must(display->ContinueButton).GetTransform().Parent()).LocalScale().x, 1.0f);
  Tap(Centre(display->ContinueButton));
  Run(0.9);
  EXPECT_FALSE(Must(display->ContinueButton).GetGameObject().ActiveSelf());
  EXPECT_FALSE(Must(display->ShareButton).GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace pigmenta
