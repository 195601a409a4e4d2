/*
 * Checks the values tweens write over time: looped passes, colours, turns about z, full rotations
 * and punches. Each test sets a starting value, starts a tween, advances the fixture's World in
 * 0.1 s frames and compares what the transform or the component then holds. Rotations are compared
 * as quaternions where angles could wrap, and ends are compared exactly where the tween promises
 * to arrive without rounding error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/TweenTestWorld.h"

namespace pigmenta::testing {
namespace {

using TweenValues = TweenTestWorld;

Transform& T(GameObject* object) { return object->GetTransform(); }

class Swatch : public Component {
  PG_COMPONENT(Swatch)
 public:
  Color tint = Color::White();
};

TEST_F(TweenValues, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    // The length of the list also sets how many frames run. The finite cases have one entry more
    // than their passes need, which shows that the last value holds after the end.
    std::vector<float> expected;  // x after each 0.1 s frame, 0.2 s passes from 0 to 1, linear
    bool completes;
  };
  // Under Yoyo the number of passes decides where the tween rests: two passes go 0 to 1 to 0 and
  // end at 0, three end at 1. Restart ends at 1 whatever the count.
  const Case cases[] = {
      {2, LoopType::Restart, {0.5f, 1.0f, 0.5f, 1.0f, 1.0f}, true},
      {2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, true},
      {3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, true},
      {-1, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    // The cases share one object and leave it at different places, so x is put back to 0 before
    // the next tween reads its start.
    T(object).SetLocalPosition(Vec3(0.0f));
    int completions = 0;
    Tween tween = TweenLocalMoveX(object, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
    });
    for (size_t i = 0; i < c.expected.size(); ++i) {
      Step(1);
      EXPECT_NEAR(T(object).LocalPosition().x, c.expected[i], 1e-5f) << c.loops << " loops, frame " << i;
    }
    EXPECT_EQ(completions, c.completes ? 1 : 0) << c.loops;
    EXPECT_EQ(tween.IsActive(), !c.completes) << c.loops;
    // Stops the endless case; for the others the handle is already stale and this does nothing.
    tween.Kill();
  }
}

TEST_F(TweenValues, CompletingAnEndlessTweenStopsAtTheEndOfItsPass) {
  int completions = 0;
  Tween tween = TweenLocalMoveX(object, 1.0f, 0.4f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
    ++completions;
  });
  EXPECT_TRUE(std::isinf(tween.Duration()));
  Step(5);  // a quarter into the second pass
  // With an infinite duration there is no final end to jump to, so completing goes to the end of
  // the current pass: from 0.25 straight to 1.
  tween.Kill(true);
  EXPECT_EQ(T(object).LocalPosition().x, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenValues, ColoursAndAlphaTweenThroughGetterAndSetter) {
  auto* gauge = object->AddComponent<Swatch>();
  gauge->tint = {1.0f, 0.0f, 0.0f, 1.0f};
  auto get = [gauge] { return gauge->tint; };
  auto set = [gauge](Color c) { gauge->tint = c; };
  TweenAlpha(gauge, get, set, 0.0f, 0.2f).SetEase(Ease::Linear);
  Step(1);
  gauge->tint.g = 1.0f;  // a fade leaves the other channels to their owner
  // The setter takes a whole colour, so the fade has to build on the current one. Writing back a
  // colour kept from the start would undo the green set between the two frames.
  Step(1);
  EXPECT_EQ(gauge->tint, (Color{1.0f, 1.0f, 0.0f, 0.0f}));

  // Starts from the {1, 1, 0, 0} left by the fade, so half way red has dropped to 0.5 and alpha
  // has risen to 0.5.
  TweenColor(gauge, get, set, Color{0.0f, 0.0f, 1.0f, 1.0f}, 0.2f).SetEase(Ease::Linear);
  Step(1);
  EXPECT_NEAR(gauge->tint.r, 0.5f, 1e-5f);
  EXPECT_NEAR(gauge->tint.a, 0.5f, 1e-5f);
  Step(1);
  EXPECT_EQ(gauge->tint, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(TweenValues, TurnsAboutZTakeTheShorterWayUnlessRelative) {
  T(object).SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
  // From 350 to 10 the short way is 20 degrees forward, with its middle at 360. The quaternion
  // comparison avoids having to tell 0 from 360.
  TweenLocalRotateZ(object, 10.0f, 0.2f).SetEase(Ease::Linear);
  Step(1);
  EXPECT_NEAR(glm::dot(T(object).LocalRotation(), RotationZ(0.0f)), 1.0f, 1e-5f);  // through 0, not 180
  Step(1);
  EXPECT_NEAR(T(object).LocalEulerAngles().z, 10.0f, 1e-3f);

  std::vector<float> angles;
  // Relative turns keep their full length: 720 degrees over eight frames from 10 gives 100, 190,
  // 280, then 370, which reads as 10 again.
  TweenLocalRotateZ(object, 720.0f, 0.8f).SetEase(Ease::Linear).SetRelative();
  for (int i = 0; i < 8; ++i) {
    Step(1);
    angles.push_back(T(object).LocalEulerAngles().z);
  }
  EXPECT_NEAR(angles[0], 100.0f, 1e-3f);  // 90 degrees a frame: it spins, twice
  EXPECT_NEAR(angles[3], 10.0f, 1e-3f);
  EXPECT_NEAR(angles[7], 10.0f, 1e-3f);
}

TEST_F(TweenValues, FullRotationsEndExactly) {
  const Quat end = FromEulerDegrees({30.0f, 0.0f, 120.0f});
  GameObject* reference = world.CreateObject("Reference");
  T(reference).SetRotation(end);
  TweenRotate(object, end, 0.3f);
  Step(3);
  // Compared with an object given the same rotation directly, not with the quaternion itself, so
  // whatever the transform does when storing it affects both sides alike.
  EXPECT_EQ(T(object).Rotation(), T(reference).Rotation());
}

TEST_F(TweenValues, PunchGoesThroughItsKeyframesAndEndsExactlyAtTheStart) {
  // Vibrato 1 over 1.5 s gives two keyframes: +p at a third of the time, then the start.
  const Vec3 start(1.3f, 0.7f, 1.0f);
  const Vec3 punch(0.2f, 0.2f, 0.2f);
  T(object).SetLocalScale(start);
  int completions = 0;
  TweenPunchScale(object, punch, 1.5f, 1, 1.0f).OnComplete([&] { ++completions; });
  // 0.5 s is a third of 1.5 s, the time of the first keyframe: (1.3, 0.7, 1) + 0.2 = (1.5, 0.9,
  // 1.2). After 1.0 s the scale is on its way back, and at 1.5 s it is the start again.
  Step(5);
  EXPECT_EQ(T(object).LocalScale(), start + punch);
  Step(5);
  EXPECT_NE(T(object).LocalScale(), start);
  Step(5);
  EXPECT_EQ(T(object).LocalScale(), start);  // exactly, not nearly
  EXPECT_EQ(completions, 1);

  const Quat turned = RotationZ(33.0f);
  T(object).SetLocalRotation(turned);
  TweenPunchRotation(object, Vec3(0, 0, 15.0f), 0.5f, 10, 1.0f);
  // 0.2 s into a 0.5 s punch the rotation is off its start; the remaining three frames must bring
  // back exactly the same quaternion, or repeated punches would slowly turn the object.
  Step(2);
  EXPECT_NE(T(object).LocalRotation(), turned);
  Step(3);
  EXPECT_EQ(T(object).LocalRotation(), turned);
}

}  // namespace
}  // namespace pigmenta::testing
