#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestWorld.h"

namespace pigmenta::test {
namespace {

class CollisionReports : public ::testing::Test {
 protected:
  // A ball of radius 0.25 falling from 1.25 m onto ground whose top is at y = 0.
  void SetUp() override {
    ground = t.Wall("ground", {0.0f, -0.5f}, {10.0f, 1.0f});
    ball = t.Ball("ball", {0.0f, 1.25f});
    groundLog = PhysicsTestWorld::Record(ground);
    ballLog = PhysicsTestWorld::Record(ball);
  }

  PhysicsTestWorld t;
  BoxCollider2D* ground = nullptr;
  Rigidbody2D* ball = nullptr;
  ReportRecorder* groundLog = nullptr;
  ReportRecorder* ballLog = nullptr;
};

TEST_F(CollisionReports, LandingReportsOnceToBothSidesWithPointsNormalAndImpactVelocity) {
  t.Steps(100);  // lands after about 0.45 s, then rests
  ASSERT_EQ(ballLog->entries.size(), 1u);
  ASSERT_EQ(groundLog->entries.size(), 1u);
  const auto& hit = ballLog->entries[0];
  EXPECT_FALSE(hit.trigger);
  EXPECT_EQ(hit.other, "ground");
  EXPECT_EQ(groundLog->entries[0].other, "ball");
  ASSERT_GE(hit.contact.count, 1);
  EXPECT_NEAR(hit.contact.points[0].x, 0.0f, 0.01f);
  EXPECT_NEAR(hit.contact.points[0].y, 0.0f, 0.05f);
  // The ball's normal points up (from the ground to it); the ground's points down.
  EXPECT_NEAR(hit.contact.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(groundLog->entries[0].contact.normal.y, -1.0f, 1e-3f);
  // Falling 1 m gives about 4.4 m/s: the ground comes up at the ball that fast.
  EXPECT_NEAR(hit.relativeVelocity.y, 4.4f, 0.3f);
  EXPECT_NEAR(groundLog->entries[0].relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(CollisionReports, BouncinessMakesTheBallBounce) {
  ball->GetGameObject().GetComponent<CircleCollider2D>()->SetBounciness(1.0f);
  float highest = 0.0f;
  bool landed = false;
  for (int i = 0; i < 100; ++i) {
    t.Steps(1);
    const float y = ball->GetTransform().Position().y;
    landed = landed || !ballLog->entries.empty();
    if (landed) highest = std::max(highest, y);
  }
  EXPECT_GT(highest, 1.0f);  // back near its start height
  EXPECT_GE(ballLog->entries.size(), 2u);  // it lands again after each bounce
}

TEST_F(CollisionReports, FrictionStopsASlidingBox) {
  GameObject* crate = t.Object("crate", {0.0f, 0.25f});
  auto* body = crate->AddComponent<Rigidbody2D>();
  auto* box = crate->AddComponent<BoxCollider2D>();
  box->Size = {0.5f, 0.5f};
  body->SetVelocity({3.0f, 0.0f});
  t.Steps(150);
  EXPECT_NEAR(body->Velocity.x, 0.0f, 0.01f);
  box->SetFriction(0.0f);
  ground->SetFriction(0.0f);
  body->SetVelocity({3.0f, 0.0f});
  t.Steps(50);
  EXPECT_NEAR(body->Velocity.x, 3.0f, 0.05f);
}

TEST_F(CollisionReports, SolidsOnLayersThatDoNotMeetPassThrough) {
  ground->GetGameObject().SetLayer(PhysicsLayer::LevelBounds);
  t.physics.SetLayerCollision(0, PhysicsLayer::LevelBounds, false);
  t.Steps(100);
  EXPECT_TRUE(ballLog->entries.empty());
  EXPECT_LT(ball->GetTransform().Position().y, -2.0f);
}

TEST_F(CollisionReports, ABulletDoesNotTunnelThroughAThinWall) {
  auto* wall = t.Wall("thin", {5.0f, 5.0f}, {0.05f, 4.0f});
  Rigidbody2D* shell = t.Ball("shell", {3.0f, 5.0f}, 0.05f);
  shell->GravityScale = 0.0f;
  shell->SetIsBullet(true);
  ReportRecorder* log = PhysicsTestWorld::Record(wall);
  shell->SetVelocity({200.0f, 0.0f});  // 4 m per step, far more than the wall is thick
  t.Steps(3);
  EXPECT_EQ(log->From("shell"), 1);
  EXPECT_LT(shell->GetTransform().Position().x, 5.0f);
}

}  // namespace
}  // namespace pigmenta::test
