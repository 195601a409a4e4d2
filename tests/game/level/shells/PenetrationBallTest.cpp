// The penetration ball: slowing down in the picture, its three charges and its own end.
#include "level/shells/PenetrationBall.h"

#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "common/Constants.h"
#include "level/entries/C4.h"

namespace pigmenta::test {
namespace {

// The ball's sensor is a child with its own trigger circle, and its helper refers back to the
// ball. The charges here come from a plain template with a trigger box instead of the shipped one.
class PenetrationBallTest : public ShellTestWorld {
 protected:
  PenetrationBallTest()
      : ShellTestWorld({{"Shell_PenetrationBall",
                         ShellTemplate("Shell_PenetrationBall", "PenetrationBall", "",
                                       R"([{"name": "Sensor", "components": [
                                            {"type": "CircleCollider2D", "fields": {"IsTrigger": true, "Radius": 0.25}},
                                            {"type": "PenetrationBallHelper", "fields": {"PBall": {"ref": 2}}}]}])")}},
                       {{"LE_C4", PlainDocument("LE_C4", R"(, {"type": "BoxCollider2D", "fields": {"IsTrigger": true}},
                                                          {"type": "C4", "fields": {"Info": {"Type": "C4"}}})")},
                        {"VFX_PB_C4", PlainDocument("VFX_PB_C4", "")}}) {
    MakePools();
  }
  PenetrationBall* Launch() {
    GameObject* object = TheObjectPool::Get("Shell_PenetrationBall", Vec3(0.0f), Quat(1, 0, 0, 0));
    auto* ball = object ? object->GetComponent<PenetrationBall>() : nullptr;
    if (ball) {
      // In order: speed 14, spin 0, charge radius 1.3, 0.5 s between drops, and 2 s from a drop
      // until that charge goes off.
      ball->SInfo = ShellInfo{ball->UID, {14.0f, 0.0f, 1.3f, 0.5f, 2.0f}};
      ball->Launch({1.0f, 0.0f}, 1.0f);
      Advance(0.02);  // past its first frame, as a ball in play is
    }
    return ball;
  }
};

// With t = 0 at the first Activate, charges drop at 0, 0.5 and 1.0 s, the ball ends at 1.5 s, and
// the charges go off at 2.0, 2.5 and 3.0 s. The checks sit about 0.05 s to either side of these
// moments, so a change to the settings in Launch moves them all.
TEST_F(PenetrationBallTest, DropsThreeChargesAndExplodesAfterTheThirdWait) {
  PenetrationBall* ball = Launch();
  ASSERT_NE(ball, nullptr);
  ball->Activate();  // enters the picture at t = 0
  ball->Activate();  // a second piece changes nothing
  EXPECT_EQ(InUse("LE_C4"), 1);
  EXPECT_EQ(InUse("VFX_PB_C4"), 1);
  Advance(0.45);
  EXPECT_EQ(InUse("LE_C4"), 1);
  Advance(0.1);
  EXPECT_EQ(InUse("LE_C4"), 2);
  Advance(0.5);
  EXPECT_EQ(InUse("LE_C4"), 3);
  EXPECT_EQ(InUse("VFX_PB_C4"), 3);
  for (GameObject* object : world.FindGameObjectsWithTag(Constants::Tags::ObjectInPool)) {
    // The tag also finds pooled objects that are not in play, so inactive ones are passed over
    // before their charge is looked at.
    if (C4* charge = object->ActiveSelf() ? object->GetComponent<C4>() : nullptr) {
      EXPECT_FLOAT_EQ(charge->ExposionRadius, 1.3f);
      EXPECT_TRUE(charge->BBlowing());
    }
  }
  // After 1.05 s of slowing about e^-1.05 = 0.35 of the speed is left, near 4.9, well under the
  // limit of 7.
  EXPECT_LT(ball->ScalarVelocity, 14.0f * 0.5f);  // slowed by (1 - dt) every frame
  EXPECT_GT(ball->ScalarVelocity, 0.0f);

  Advance(0.4);  // t = 1.45
  EXPECT_TRUE(ball->GetGameObject().ActiveSelf());
  Advance(0.1);  // t = 1.55
  EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
  EXPECT_EQ(InUse("LE_C4"), 3);

  // Each charge goes off 2 s after it was dropped, and goes back to its pool.
  Advance(0.5);  // t = 2.05
  // Only the charge dropped at t = 0 has had its 2 s; the last one, dropped at 1.0 s, is due at
  // 3.0 s.
  EXPECT_EQ(InUse("LE_C4"), 2);
  Advance(1.0);  // t = 3.05
  EXPECT_EQ(InUse("LE_C4"), 0);
}

// The pieces span x = 1.75 to 2.25 and 2.05 to 2.55, so the sensor enters the second while still
// near the first. One charge in use afterwards shows that the second contact started nothing.
TEST_F(PenetrationBallTest, ItsSensorStartsTheChargesOnceAtTheFirstPiece) {
  for (float x : {2.0f, 2.3f}) {
    GameObject* piece = world.CreateObject("Piece");
    piece->SetLayer(Constants::Layers::PolyPiece);
    piece->GetTransform().SetPosition({x, 0.0f, 0.0f});
    auto* box = piece->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 4.0f});
    box->SetIsTrigger(true);
  }
  PenetrationBall* ball = Launch();
  ASSERT_NE(ball, nullptr);
  Advance(0.1);
  EXPECT_FALSE(ball->bSlowingDown);
  Advance(0.2);
  EXPECT_TRUE(ball->bSlowingDown);
  EXPECT_EQ(InUse("LE_C4"), 1);
  // The sensor met the picture at most 0.32 s after launch, so the ball ends by 1.82 s, and this
  // check comes at 1.92 s.
  Advance(1.6);
  EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
  // The flag has to be cleared by the end of the flight, because the same ball can be taken from
  // the pool again.
  EXPECT_FALSE(ball->bSlowingDown);
}

}  // namespace
}  // namespace pigmenta::test
