// The components that let templates make sounds: button clicks, sounds on enable or
// disable, and a held share of a loop. They play through the registered sound manager and
// do nothing without one.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/services/SoundTestBed.h"
#include "services/ButtonClickSound.h"
#include "services/PlayOnEnable.h"
#include "services/PlayOnEnableLoopOne.h"

namespace pigmenta {
namespace {

using testing::SoundTestBed;

// Puts sound components on game objects and checks what reaches the SoundManager of a
// SoundTestBed. The fixture registers that manager as a service and runs Init, neither of which
// the bed does by itself. Tests then click, enable or disable, let game time pass with Advance,
// and read bed.played for started sounds, or the hold count and the loop source for loops. The
// last test leaves the registration out, so its components find no manager.
class SoundComponentsTest : public ::testing::Test {
 protected:
  SoundComponentsTest() {
    // Borrowed, because the manager is a component of GameRoot and the service list must not own
    // it as well.
    bed.world->Services().AddBorrowed(*bed.sound);
    bed.sound->Init();
  }

  // Pass active = false to fill in a component's fields before it is enabled for the first time.
  GameObject* Make(const char* name, bool active = true) { return bed.world->CreateObject(name, nullptr, active); }

  SoundTestBed bed;
};

TEST_F(SoundComponentsTest, AButtonClicksThroughTheSoundManager) {
  GameObject* object = Make("PlayButton");
  auto* button = object->AddComponent<Button>();
  auto* click = object->AddComponent<ButtonClickSound>();
  bed.Advance(0.02);  // Start takes the button
  EXPECT_EQ(click->Button.Get(), button);
  button->SimulateClick();
  ASSERT_EQ(bed.played.size(), 1u);
  EXPECT_EQ(bed.played[0].first, SoundType::UI_CLICK);

  bed.world->Services().Remove<SoundManager>();
  // Outlasts the click's repeat delay, so the silence below comes from the removed service and not
  // from clicking again too soon.
  bed.Advance(0.3);
  button->SimulateClick();
  EXPECT_EQ(bed.played.size(), 1u) << "no sound manager: silent";
}

TEST_F(SoundComponentsTest, PlayOnEnablePlaysWhenEnabledAtOnceOrAfterItsDelay) {
  GameObject* now = Make("Rays", false);
  now->AddComponent<PlayOnEnable>()->PlayIt = SoundType::VFX_RAYS;
  GameObject* later = Make("Spawn", false);
  auto* delayed = later->AddComponent<PlayOnEnable>();
  delayed->PlayIt = SoundType::VFX_SPAWN_C4;
  delayed->Delay = 0.3f;
  now->SetActive(true);
  later->SetActive(true);
  ASSERT_EQ(bed.played.size(), 1u);
  EXPECT_EQ(bed.played[0].first, SoundType::VFX_RAYS);
  // 17 frames of 0.02 s, just past the 0.3 s delay.
  bed.Advance(0.34);
  ASSERT_EQ(bed.played.size(), 2u);
  EXPECT_EQ(bed.played[1].first, SoundType::VFX_SPAWN_C4);

  later->SetActive(false);
  bed.Advance(0.3);
  later->SetActive(true);
  later->SetActive(false);  // gone before its delay: no sound
  // Longer than the 0.3 s delay: a play still pending would show up as a third entry.
  bed.Advance(0.5);
  EXPECT_EQ(bed.played.size(), 2u);
}

TEST_F(SoundComponentsTest, PlayOnDisablePlaysWhenDisabledEvenAfterADelay) {
  GameObject* object = Make("Debris", false);
  auto* play = object->AddComponent<PlayOnEnable>();
  play->bOnDisable = true;
  play->PlayIt = SoundType::VFX_DEBRIS_WHOOSH;
  play->Delay = 0.2f;
  object->SetActive(true);
  // Longer than Delay, so a play wrongly started by enabling would have been recorded by now.
  bed.Advance(0.3);
  EXPECT_TRUE(bed.played.empty()) << "not on enable";
  object->SetActive(false);
  bed.Advance(0.24);
  ASSERT_EQ(bed.played.size(), 1u);
  EXPECT_EQ(bed.played[0].first, SoundType::VFX_DEBRIS_WHOOSH);
}

TEST_F(SoundComponentsTest, EachLoopOneHoldsTheLoopOnceAndReleasesItWhenItGoes) {
  auto* first = Make("Bomb1")->AddComponent<PlayOnEnableLoopOne>();
  auto* second = Make("Bomb2")->AddComponent<PlayOnEnableLoopOne>();
  first->Play();
  // Asking again while holding adds nothing: two calls here and one on the second component make 2
  // holds, not 3.
  first->Play();
  second->Play();
  EXPECT_EQ(bed.sound->NumBeforeStopLoopSound, 2) << "one hold per component";
  first->Stop();
  // A component without a hold must not give back another's: the count stays at 1 for the second
  // bomb.
  first->Stop();
  EXPECT_EQ(bed.sound->NumBeforeStopLoopSound, 1);
  EXPECT_TRUE(bed.Loop().IsPlaying());
  second->GetGameObject().SetActive(false);  // back to its pool while it still held the loop
  EXPECT_FALSE(second->IsPlaying);
  EXPECT_EQ(bed.sound->CurrentLoopSound, SoundType::NONE);
  EXPECT_FALSE(bed.Loop().IsPlaying());
}

TEST_F(SoundComponentsTest, ShowingALoopOneTakesTheLoopAndHidingItLetsGo) {
  GameObject* fuse = Make("Fuse", /*active=*/false);
  auto* loop = fuse->AddComponent<PlayOnEnableLoopOne>();
  EXPECT_FALSE(loop->IsPlaying);
  fuse->SetActive(true);  // the bomb is launched
  EXPECT_TRUE(loop->IsPlaying);
  EXPECT_EQ(bed.sound->CurrentLoopSound, SoundType::BOMB_LOOP);
  EXPECT_TRUE(bed.Loop().IsPlaying());
  fuse->SetActive(false);  // it exploded
  EXPECT_EQ(bed.sound->CurrentLoopSound, SoundType::NONE);
  EXPECT_FALSE(bed.Loop().IsPlaying());
}

TEST(SoundComponentsWithoutGame, DoNothingWithoutAGameRoot) {
  SoundTestBed bed;
  bed.sound->Init();
  GameObject* object = bed.world->CreateObject("Orphan");
  object->AddComponent<PlayOnEnable>();
  auto* loop = object->AddComponent<PlayOnEnableLoopOne>();
  // With no manager to take the loop from, the component must not mark itself as playing, even
  // when asked directly.
  loop->Play();
  EXPECT_FALSE(loop->IsPlaying);
  object->SetActive(false);
  EXPECT_TRUE(bed.played.empty());
  EXPECT_EQ(SoundManager::OfGame(), nullptr);
}

}  // namespace
}  // namespace pigmenta
