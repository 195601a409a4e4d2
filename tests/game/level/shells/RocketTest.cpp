// The rocket's curves: their speed, the side each bends to, and how a flight ends.
#include "level/shells/Rocket.h"

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "engine/scene/GameObject.h"

namespace pigmenta::test {
namespace {

class RocketTest : public ShellTestWorld {
 protected:
  RocketTest() : ShellTestWorld({{"Shell_Rocket", ShellTemplate("Shell_Rocket", "Rocket")}}, {}) { MakePools(); }
  Rocket* Take(std::deque<Vec3> path) {
    GameObject* object = TheObjectPool::Get("Shell_Rocket", Vec3(0.0f), Quat(1, 0, 0, 0));
    Rocket* rocket = object ? object->GetComponent<Rocket>() : nullptr;
    if (rocket) {
      rocket->SInfo = ShellInfo{rocket->UID, {10.0f, 0.0f, 1.4f}};
      rocket->SetPath(std::move(path));
    }
    return rocket;
  }
  /// +1 when the curve bends to the right of its chord, -1 to the left.
  static float Side(const Rocket::BezierCurveData& curve) {
    const Vec2 chord = curve.End - curve.Start;
    const Vec2 bend = curve.ControlPoint - (curve.Start + curve.End) * 0.5f;
    return chord.x * bend.y - chord.y * bend.x > 0.0f ? -1.0f : 1.0f;
  }
  /// Frames until the rocket heads for `aim`, at most `seconds`; false when it never does.
  bool AdvanceUntilHeadingFor(const Rocket& rocket, Vec2 aim, double seconds) {
    for (double t = 0.0; t < seconds; t += 0.02) {
      if (glm::length(rocket.CurrentCurve.End - aim) < 1e-4f) return true;
      Advance(0.02);
    }
    return false;
  }
};

TEST_F(RocketTest, CurvesThroughItsWaypointsBendingToAlternateSidesThenTakesTheFinalCurve) {
  const Vec3 p1(6.0f, 0.0f, 0.0f);
  const Vec3 p2(6.0f, 6.0f, 0.0f);
  Rocket* rocket = Take({p1, p2});
  ASSERT_NE(rocket, nullptr);
  rocket->Launch({0.0f, 1.0f}, 1.0f);
  ASSERT_TRUE(rocket->bLaunched);
  const Rocket::BezierCurveData first = rocket->CurrentCurve;
  EXPECT_NEAR(first.Speed, 30.0f / 6.0f, 1e-4f);  // value 0 / (d / 3)
  EXPECT_NEAR(glm::length(first.ControlPoint - Vec2(3.0f, 0.0f)), 2.0f, 1e-4f);  // d / 3 off the chord

  ASSERT_TRUE(AdvanceUntilHeadingFor(*rocket, Vec2(p2), 0.5));
  EXPECT_NEAR(glm::length(Vec2(rocket->GetTransform().Position()) - Vec2(p1)), 0.0f, 0.15f);
  EXPECT_EQ(Side(rocket->CurrentCurve), -Side(first));

  for (double t = 0.0; t < 0.5 && !rocket->bFinalCurve; t += 0.02) Advance(0.02);
  ASSERT_TRUE(rocket->bFinalCurve);
  EXPECT_EQ(rocket->FinalCurve.End, Rocket::kFinalAim);
  EXPECT_EQ(Side(rocket->FinalCurve), Side(first));
  Advance(0.9);
  EXPECT_TRUE(rocket->GetGameObject().ActiveSelf());
  Advance(0.15);
  EXPECT_FALSE(rocket->GetGameObject().ActiveSelf());
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 1);
  EXPECT_TRUE(rocket->Path.empty());
  EXPECT_FALSE(rocket->bLaunched);
}

TEST_F(RocketTest, ARocketWithoutWaypointsTakesTheFinalCurveAtOnce) {
  Rocket* rocket = Take({});
  ASSERT_NE(rocket, nullptr);
  rocket->Launch({0.0f, 1.0f}, 1.0f);
  EXPECT_TRUE(rocket->bFinalCurve);
  Advance(0.5);
  EXPECT_GT(rocket->GetTransform().Position().y, 1.0f);  // on its way up
  Advance(0.55);
  EXPECT_FALSE(rocket->GetGameObject().ActiveSelf());
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 1);
}

}  // namespace
}  // namespace pigmenta::test
