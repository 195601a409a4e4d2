/*
 * Checks the two-colour backdrop behind the camera's view and the component that cycles it through
 * colour pairs. The fixture builds a camera with the backdrop attached; the tests switch colours,
 * step time and compare the colours in the material copy with the component's current pair. The
 * two differ during a blend, because the material moves every frame while the current pair changes
 * only at the end. The last tests put the animation on top, which feeds pairs from its list into
 * the backdrop one blend after another.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "fx/CameraGradientBGAnim.h"
#include "fx/CameraGradientBackground.h"
#include "game/fx/FxTestWorld.h"

namespace pigmenta::testing {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

class CameraGradientTest : public FxTest {
 protected:
  // The object stays inactive until the material, layer and far plane are set, because the plane
  // is built from them when the object is switched on. The layer of 40 is out of range on purpose:
  // the plane is expected on layer 31.
  void SetUp() override {
    FxTest::SetUp();
    GameObject* object = world->CreateObject("Main Camera", nullptr, false);
    object->GetTransform().SetPosition({0, 0, -10});
    camera = object->AddComponent<Camera>();
    camera->FarClipPlane = 50.0f;
    background = object->AddComponent<CameraGradientBackground>();
    background->Mat = Shared("CameraGradient");
    background->GradientLayer = 40;
    object->SetActive(true);
  }

  // These read what is drawn, from the material copy, and need the plane to have been built:
  // without a camera there is no copy to read.
  Color Top() const { return background->MatInstance->GetColor("_TopColor"); }
  Color Bottom() const { return background->MatInstance->GetColor("_BottomColor"); }

  Camera* camera = nullptr;
  CameraGradientBackground* background = nullptr;
};

TEST_F(CameraGradientTest, QuadSitsBeforeTheFarPlaneOnItsLayerInWhite) {
  MeshRenderer* plane = background->Plane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->GetGameObject().Name(), "Gradient Plane");
  EXPECT_EQ(plane->GetGameObject().Layer(), 31);
  // The position is local to the camera, so the camera's own z of -10 plays no part: with the far
  // plane at 50 the quad sits at 48, near enough not to be clipped away.
  EXPECT_EQ(plane->GetTransform().LocalPosition(), Vec3(0, 0, 48));
  EXPECT_NE(background->MatInstance, background->Mat);
  EXPECT_EQ(Top(), Color::White());
  EXPECT_EQ(Bottom(), Color::White());
  // Drawn, it fills the view (its middle half shows): the top colour above, the bottom one below.
  background->SwitchColors(kRed, kBlue, 0.0f);
  const PixelImage image = RenderFrame();
  const Color32 top = PixelAt(image, kWidth / 2, 2), bottom = PixelAt(image, kWidth / 2, kHeight - 3);
  // Only the middle half of the gradient is in view, so even the outermost rows mix both colours.
  // The test therefore asks for a clear lead of 80 levels and not for pure red or blue.
  EXPECT_GT(top.r, top.b + 80);
  EXPECT_GT(bottom.b, bottom.r + 80);
}

// The channels are picked because they move: from white to red the green falls from 1 to 0, and
// from white to blue the red does, so both stand near 0.5 half way.
TEST_F(CameraGradientTest, BlendGoesLinearlyToTheNewPair) {
  background->SwitchColors(kRed, kBlue, 1.0f);
  EXPECT_TRUE(background->bSwitching);
  Run(0.5);
  EXPECT_NEAR(Top().g, 0.5f, 0.06f);
  EXPECT_NEAR(Bottom().r, 0.5f, 0.06f);
  EXPECT_EQ(background->CurrentTopColor, Color::White()) << "current colours change when the blend ends";
  Run(0.6);
  EXPECT_FALSE(background->bSwitching);
  EXPECT_EQ(background->CurrentTopColor, kRed);
  EXPECT_EQ(Bottom(), kBlue);
}

// A timed switch during a blend is refused with an error, and an instant one is applied at once
// but does not cancel the blend. The blend goes on writing its own colours, so black and green
// last only until it next updates.
TEST_F(CameraGradientTest, OverlappingBlendIsDroppedButAnInstantSwitchApplies) {
  background->SwitchColors(kRed, kBlue, 1.0f);
  Run(0.2);
  LogCapture log;
  background->SwitchColors(kGreen, kGreen, 1.0f);
  EXPECT_TRUE(log.Contains("[ERROR] Main Camera Trying to swith colors while other switch is in progress!"));
  background->SwitchColors(kBlack, kGreen, 0.0f);
  EXPECT_EQ(Top(), kBlack);
  EXPECT_EQ(background->CurrentBottomColor, kGreen);
  Run(1.0);
  EXPECT_EQ(Top(), kRed) << "the running blend finishes to its own target";
  EXPECT_EQ(Bottom(), kBlue);
}

TEST_F(CameraGradientTest, StringsParseWithOrWithoutHashAndEmptyOnesBlendToDefaults) {
  background->SwitchColors("FF0000", "#0000FF", 0.0f);
  EXPECT_EQ(Top(), kRed);
  EXPECT_EQ(Bottom(), kBlue);
  // One empty string is enough to send both ends to the defaults: the bottom turns white although
  // its own text is a valid green. The 5 s asked for is ignored as well, so the blend is over
  // after 1.1 s.
  background->SwitchColors("", "#00FF00", 5.0f);
  Run(1.1);
  EXPECT_FALSE(background->bSwitching) << "the defaults take 1 s whatever was asked";
  EXPECT_EQ(Top(), Color::White());
  EXPECT_EQ(Bottom(), Color::White());
}

// The new object is active from the start, so the error is logged while the component is being
// added; the capture has to be open before that.
TEST_F(CameraGradientTest, WithoutACameraNothingIsBuilt) {
  LogCapture log;
  auto* lone = world->CreateObject("NoCamera")->AddComponent<CameraGradientBackground>();
  EXPECT_TRUE(log.Contains("[ERROR] CameraGradientBackground must be attached to the Camera!"));
  EXPECT_EQ(lone->Plane(), nullptr);
  lone->SwitchColors(kRed, kRed, 0.0f);  // no material: harmless
}

// Colours are taken two at a time: red and green, then blue and black, then round to the start.
// With blends of 0.5 s the checks at 0.6, 1.3 and 2.0 s fall after the first, second and third
// blend.
TEST_F(CameraGradientTest, AnimationCyclesThroughPairs) {
  auto* anim = background->GetGameObject().AddComponent<CameraGradientBGAnim>();
  anim->AnimColors = {kRed, kGreen, kBlue, kBlack};
  anim->SwitchTime = 0.5f;
  Frames(1);
  EXPECT_TRUE(anim->bCoroutineIsRunning);
  EXPECT_EQ(Top(), kRed);
  EXPECT_EQ(Bottom(), kGreen);
  Run(0.6);  // the first blend goes to the pair already shown
  EXPECT_EQ(Top(), kRed);
  Run(0.7);
  EXPECT_EQ(background->CurrentTopColor, kBlue);
  EXPECT_EQ(background->CurrentBottomColor, kBlack);
  Run(0.7);
  EXPECT_EQ(background->CurrentTopColor, kRed);
  EXPECT_EQ(background->CurrentBottomColor, kGreen);
}

TEST_F(CameraGradientTest, AnimationWithoutBackgroundOrColoursStops) {
  LogCapture log;
  auto* lone = world->CreateObject("Lone")->AddComponent<CameraGradientBGAnim>();
  Frames(1);
  EXPECT_TRUE(log.Contains("[ERROR] Unable to find CameraGradientBG Comp!"));
  EXPECT_FALSE(lone->bCoroutineIsRunning);
  // This one does have a backdrop beside it but keeps its colour list empty. It must stop by
  // itself, and asking for a colour gives transparent black where indexing the empty list would be
  // invalid.
  auto* empty = background->GetGameObject().AddComponent<CameraGradientBGAnim>();
  Frames(2);
  EXPECT_FALSE(empty->bCoroutineIsRunning);
  EXPECT_EQ(empty->NextColor(), (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace pigmenta::testing
