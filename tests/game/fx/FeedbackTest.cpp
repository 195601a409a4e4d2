// The feedback of a hit that does not depend on the picture: the haptic cooldown, the
// camera shake, and the debris effect's colouring and burst size.

#include <gtest/gtest.h>

#include <memory>

#include "common/ExtensionMethods.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "fx/CameraShake.h"
#include "fx/VFXDebris.h"
#include "fx/VibroController.h"
#include "platform/desktop/DesktopServices.h"

namespace pigmenta {
namespace {

// The haptics and the vibration controller are registered as services of the fixture's world. The
// static calls under test are given only a world and find their instance through it, so each test
// starts with fresh state.
class FeedbackTest : public ::testing::Test {
 protected:
  FeedbackTest() {
    // Registered under the base type, since that is the type it is looked up by; the desktop class
    // is only the implementation behind it.
    haptics = &world.Services().Add<Haptics>(std::make_unique<DesktopHaptics>());
    vibro = &world.Services().Add(std::make_unique<VibroController>());
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  World world;
  Haptics* haptics = nullptr;
  VibroController* vibro = nullptr;
};

// The hits come 0.02 s apart, the last of them 0.18 s after the first, and only the first gets
// through. The eleventh, 0.3 s after the first, fires again. The cooldown may so be tuned between
// those two values without breaking this test.
TEST_F(FeedbackTest, TenHitsInAFifthOfASecondGiveOneImpulsePerCooldown) {
  Frames(50);  // 1 s in: past the cooldown of the start
  for (int hit = 0; hit < 10; ++hit) {
    VibroController::VibrateIn(world);
    Frames(1);
  }
  EXPECT_EQ(haptics->ImpulseCount(), 1);
  Frames(5);  // 0.3 s after the first impulse
  VibroController::VibrateIn(world);
  EXPECT_EQ(haptics->ImpulseCount(), 2);
}

// Two separate rules: a request made while vibration is off gives no impulse, and a stamp that
// lies ahead of the world's clock must not count as a recent one.
TEST_F(FeedbackTest, VibrationSwitchedOffFiresNothingAndANewWorldIsNotHeldByAnOldStamp) {
  haptics->SetEnabled(false);
  Frames(50);
  VibroController::VibrateIn(world);
  EXPECT_EQ(haptics->ImpulseCount(), 0);
  // The clock stands at about 1 s here. A plain "now minus last" would be near -499 and stay below
  // any cooldown for over eight minutes, so a stamp from the future has to be treated as expired.
  vibro->LastVibroTime = 500.0f;  // left over from a longer session
  haptics->SetEnabled(true);
  Frames(20);
  VibroController::VibrateIn(world);
  EXPECT_EQ(haptics->ImpulseCount(), 1);
}

// The resting position is deliberately not the origin, so a shake that moved the camera around
// zero, or put it back there, would be caught.
TEST_F(FeedbackTest, ShakeStaysInRangeReturnsExactlyAndNeverStacks) {
  GameObject* camera = world.CreateObject("Main Camera");
  camera->GetTransform().SetPosition({0.5f, 1.0f, -10.0f});
  auto* shake = camera->AddComponent<CameraShake>();
  shake->ShakeTime = 0.2f;
  shake->ShakeRange = 0.1f;
  Frames(1);  // Start registers it
  const Vec3 home = camera->GetTransform().Position();
  CameraShake::Action(world);
  EXPECT_TRUE(shake->bShaking);
  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    CameraShake::Action(world);  // dropped: a shake is running
    Frames(1);
    const Vec3 offset = camera->GetTransform().Position() - home;
    EXPECT_LE(glm::length(offset), 0.1f + 1e-5f);
    // Collected over all the frames, because a single offset may happen to be tiny or zero; the
    // small tolerance above is for rounding in the length.
    moved = moved || glm::length(offset) > 0.0f;
  }
  EXPECT_TRUE(moved);
  Frames(10);  // 0.2 s have passed since the first request, not 0.3
  EXPECT_FALSE(shake->bShaking);
  // Compared exactly: the stored position has to be put back, as undoing offsets by arithmetic
  // could leave the camera a little further off after each shake.
  EXPECT_EQ(camera->GetTransform().Position(), home);
}

// Three ways to have nothing to shake: no camera has registered yet, the duration is zero, and the
// registered camera has been destroyed. Each request must simply return.
TEST_F(FeedbackTest, ShakeOffOrGoneDoesNothing) {
  CameraShake::Action(world);  // no instance at all
  GameObject* camera = world.CreateObject("Main Camera");
  auto* shake = camera->AddComponent<CameraShake>();
  shake->ShakeTime = 0.0f;
  Frames(1);
  CameraShake::Action(world);
  EXPECT_FALSE(shake->bShaking);
  world.DestroyImmediate(camera);
  // The component has to take itself out of the services when destroyed. Otherwise the last
  // request would reach an object that no longer exists.
  EXPECT_EQ(world.Services().Get<CameraShake>(), nullptr);
  CameraShake::Action(world);
}

// Guards against state shared between worlds, such as a static instance or a static time stamp.
// Both worlds are stepped by the same amount, so a shared cooldown would swallow the second
// impulse at the end.
TEST_F(FeedbackTest, EachWorldShakesItsOwnCameraAndKeepsItsOwnCooldown) {
  World other;
  CameraShake* shakes[2] = {};
  World* worlds[2] = {&world, &other};
  for (int i = 0; i < 2; ++i) {
    shakes[i] = worlds[i]->CreateObject("Main Camera")->AddComponent<CameraShake>();
    shakes[i]->ShakeTime = 0.2f;
  }
  // The fixture equips only its own world, so the second one needs its own haptics and controller
  // before anything can vibrate in it.
  Haptics& otherHaptics = other.Services().Add<Haptics>(std::make_unique<DesktopHaptics>());
  other.Services().Add(std::make_unique<VibroController>());
  for (int i = 0; i < 50; ++i) {
    world.Frame(0.02);
    other.Frame(0.02);
  }
  CameraShake::Action(other);
  EXPECT_TRUE(shakes[1]->bShaking);
  EXPECT_FALSE(shakes[0]->bShaking);
  VibroController::VibrateIn(other);
  VibroController::VibrateIn(world);  // the other world's impulse holds no cooldown here
  EXPECT_EQ(otherHaptics.ImpulseCount(), 1);
  EXPECT_EQ(haptics->ImpulseCount(), 1);
}

// Three frames are 0.06 s of a one-second shake, so it is still under way. No frame runs between
// disabling and the checks, which means the camera must be back at its start, here the origin,
// within the disabling call itself.
TEST_F(FeedbackTest, DisablingTheCameraMidShakePutsItBack) {
  GameObject* camera = world.CreateObject("Main Camera");
  auto* shake = camera->AddComponent<CameraShake>();
  shake->ShakeTime = 1.0f;
  shake->ShakeRange = 0.5f;
  Frames(1);
  CameraShake::Action(world);
  Frames(3);
  shake->SetEnabled(false);
  EXPECT_FALSE(shake->bShaking);
  EXPECT_EQ(camera->GetTransform().Position(), Vec3(0.0f));
}

// Looping and the steady rate are switched off so that the burst is the only source of particles,
// and the particle count can be compared with the burst size directly.
class DebrisTest : public FeedbackTest {
 protected:
  DebrisTest() {
    GameObject* object = world.CreateObject("VFXDebrisExplosion");
    ps = object->AddComponent<ParticleSystem>();
    ps->Looping = false;
    ps->RateOverTime = 0;
    debris = object->AddComponent<VFXDebris>();
    debris->PS = ps;
  }
  ParticleSystem* ps = nullptr;
  VFXDebris* debris = nullptr;
};

// The piece count is held between 1 and 50: 0 and -3 become 1, 60 becomes 50, and 45 passes
// unchanged. One effect is reused for all the cases, so the check for a single burst also shows
// that each activation replaces the burst and does not add another.
TEST_F(DebrisTest, BurstIsThePieceCountClamped) {
  struct Case {
    int32_t polygons;
    int expected;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{45, 45}, Case{50, 50}, Case{60, 50}, Case{-3, 1}}) {
    SCOPED_TRACE(c.polygons);
    const Color colors[] = {{1, 0, 0, 1}};
    debris->Activate(colors, c.polygons);
    ASSERT_EQ(ps->Bursts.size(), 1u);
    EXPECT_EQ(ps->Bursts[0].Count, c.expected);
    EXPECT_EQ(ps->Bursts[0].Time, 0.0f);
    // Stopped with its particles cleared, then played afresh, so that the count after one frame
    // belongs to this case's burst alone.
    ps->Stop(true);
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), c.expected);
    ps->Stop(true);
  }
}

TEST_F(DebrisTest, GradientHoldsOneKeyPerColourSpreadOverTime) {
  const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  debris->Activate(colors, 10);
  EXPECT_EQ(ps->StartColor.Mode, ColorMode::RandomColor);
  const auto& keys = ps->StartColor.GradientMax.ColorKeys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_FLOAT_EQ(keys[0].time, 0.0f);
  EXPECT_FLOAT_EQ(keys[1].time, 0.5f);
  EXPECT_FLOAT_EQ(keys[2].time, 1.0f);
  EXPECT_EQ(keys[1].color, colors[1]);
  ASSERT_EQ(ps->StartColor.GradientMax.AlphaKeys().size(), 3u);

  const Color single[] = {{0.2f, 0.4f, 0.6f, 1}};
  debris->Activate(single, 10);
  ASSERT_EQ(ps->StartColor.GradientMax.ColorKeys().size(), 1u);
  EXPECT_FLOAT_EQ(ps->StartColor.GradientMax.ColorKeys()[0].time, 0.0f);
  EXPECT_EQ(ps->StartColor.GradientMax.Evaluate(0.7f), single[0]);
}

// Even means the index counted from zero: entries 0 and 2 are replaced by their complements, while
// entry 1 keeps its own green.
TEST_F(DebrisTest, ComplementaryColoursReplaceEvenEntriesOnly) {
  debris->bUseComplimetaryColors = true;
  const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 0.5f, 1}};
  debris->Activate(colors, 3);
  const auto& keys = ps->StartColor.GradientMax.ColorKeys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].color, ExtensionMethods::Complimentary(colors[0], 1.0f));
  EXPECT_EQ(keys[1].color, colors[1]);
  EXPECT_EQ(keys[2].color, ExtensionMethods::Complimentary(colors[2], 1.0f));
}

// The cone sprays along the object's local +z, so turning that axis is what aims the burst. Lying
// flat it points to world up; with the camera at z = -10 and the debris at the origin, facing it
// means (0, 0, -1).
TEST_F(DebrisTest, LiesFlatOrFacesTheCamera) {
  const Color colors[] = {{1, 1, 1, 1}};
  debris->Activate(colors, 1);
  const Vec3 up = debris->GetTransform().Rotation() * Vec3(0, 0, 1);
  EXPECT_NEAR(up.y, 1.0f, 1e-5f);  // a cone along +z sprays upward

  GameObject* camera = world.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition({0, 0, -10});
  camera->AddComponent<Camera>();
  debris->GetTransform().SetPosition({0, 0, 0});
  debris->bRotateTowardTheCamera = true;
  debris->Activate(colors, 1);
  const Vec3 forward = debris->GetTransform().Rotation() * Vec3(0, 0, 1);
  EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
}

// The particle system is still on the object and only the reference is cleared, so its burst list
// staying empty shows that the component does not go looking for it by another way.
TEST_F(DebrisTest, WithoutAnEffectOnlyTheTurnChanges) {
  debris->PS = nullptr;
  const Color colors[] = {{1, 1, 1, 1}};
  debris->Activate(colors, 30);
  EXPECT_TRUE(ps->Bursts.empty());
}

}  // namespace
}  // namespace pigmenta
