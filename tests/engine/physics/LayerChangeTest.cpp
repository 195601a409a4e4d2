/*
 * Checks that a layer change takes effect on objects whose colliders already overlap or touch,
 * without moving them or adding them again. Each test calls SetLayer with a layer that meets
 * nothing or one that does, steps the world, and reads the recorded reports or the ball's height.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestWorld.h"

namespace pigmenta::test {
namespace {

constexpr int kGhost = 20;  // a layer that meets nothing below

class LayerChange : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int layer = 0; layer < kPhysicsLayerCount; ++layer) t.physics.SetLayerCollision(kGhost, layer, false);
  }
  PhysicsTestWorld t;
};

TEST_F(LayerChange, AStaticTriggerMovedToAnotherLayerIsRefilteredAtOnce) {
  auto* piece = t.Piece("piece", {0.0f, 0.0f});
  ReportRecorder* log = PhysicsTestWorld::Record(piece);
  piece->GetGameObject().SetLayer(kGhost);
  t.DamageArea("damage", {0.1f, 0.1f}, 1.0f);
  t.Steps(2);
  EXPECT_TRUE(log->entries.empty());
  piece->GetGameObject().SetLayer(PhysicsLayer::PolyPiece);
  t.Steps(1);
  EXPECT_EQ(log->entries.size(), 1u);
}

TEST_F(LayerChange, AMovingTriggerMovedToAnotherLayerIsRefilteredAtOnce) {
  t.Piece("piece", {0.0f, 0.0f});
  auto* damage = t.DamageArea("damage", {0.1f, 0.1f}, 1.0f);
  // The box's left edge is at x = 0.75 and the area reaches x = 1.1, so they overlap from the
  // start and only the layer keeps them apart.
  auto* wall = t.Wall("wall", {1.0f, 0.0f}, {0.5f, 0.5f});
  ReportRecorder* log = PhysicsTestWorld::Record(damage);
  damage->GetGameObject().SetLayer(kGhost);
  t.Steps(2);
  EXPECT_TRUE(log->entries.empty());
  damage->GetGameObject().SetLayer(PhysicsLayer::Damage);
  t.Steps(1);
  EXPECT_EQ(log->From("piece"), 1);
  EXPECT_EQ(log->From("wall"), 1);
  (void)wall;
}

TEST_F(LayerChange, ABallRestingOnTheGroundFallsThroughOnceItsLayerNoLongerMeetsIt) {
  t.Wall("ground", {0.0f, -0.5f}, {10.0f, 1.0f});
  Rigidbody2D* ball = t.Ball("ball", {0.0f, 0.25f});
  t.Steps(60);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
  EXPECT_FALSE(ball->Box2DBody()->IsAwake());  // asleep: nothing in Box2D would wake it
  // Thirty steps of 0.02 s give a free ball about 1.8 m of fall; if it stayed asleep or kept its
  // old contact, it would remain at 0.25.
  ball->GetGameObject().SetLayer(kGhost);
  t.Steps(30);
  EXPECT_LT(ball->GetTransform().Position().y, -0.5f);
}

}  // namespace
}  // namespace pigmenta::test
