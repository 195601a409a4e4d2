/*
 * Checks how a Rigidbody2D ties together a transform, a Box2D body and the colliders on the same
 * object. The tests set values through setters, or write fields directly and let Refresh or the
 * first enable apply them, then read the outcome from the transform, the component or the physics
 * stats. A step lasts 0.02 s, so 50 steps make one second. The last tests disable, remove or
 * retype the body to see where its collider ends up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTestWorld.h"

namespace pigmenta::test {
namespace {

class Rigidbodies : public ::testing::Test {
 protected:
  PhysicsTestWorld t;
};

TEST_F(Rigidbodies, ADynamicBodyMovesItsTransformAndReportsItsVelocity) {
  Rigidbody2D* body = t.Ball("ball", {0.0f, 10.0f});
  t.Steps(50);  // 1 s of free fall
  // Box2D updates velocity before position, so 50 steps drop the ball 9.81 * 0.0004 * 1275 = 5.003
  // m instead of 4.905 m; the tolerance of 0.15 covers the difference.
  EXPECT_NEAR(body->GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(body->Velocity.y, -9.81f, 0.01f);
  EXPECT_NEAR(body->Position().y, body->GetTransform().Position().y, 1e-5f);
}

TEST_F(Rigidbodies, TypesAndGravityScaleDecideHowABodyMoves) {
  struct Case {
    RigidbodyType2D type;
    float gravityScale;
    Vec2 velocity;
    Vec2 expectedAfterOneSecond;
  };
  const Case cases[] = {
      {RigidbodyType2D::Kinematic, 1.0f, {2.0f, 0.0f}, {2.0f, 0.0f}},  // no gravity, moves by velocity
      {RigidbodyType2D::Static, 1.0f, {2.0f, 0.0f}, {0.0f, 0.0f}},     // never moves
      {RigidbodyType2D::Dynamic, 0.0f, {0.0f, 1.0f}, {0.0f, 1.0f}},    // floats
      {RigidbodyType2D::Dynamic, -1.0f, {0.0f, 0.0f}, {0.0f, 4.905f}}, // falls up
  };
  for (const Case& c : cases) {
    PhysicsTestWorld w;
    GameObject* object = w.Object("body", {0.0f, 0.0f});
    auto* body = object->AddComponent<Rigidbody2D>();
    body->SetBodyType(c.type);
    body->SetGravityScale(c.gravityScale);
    body->SetVelocity(c.velocity);
    w.Steps(50);
    const Vec3 p = object->GetTransform().Position();
    EXPECT_NEAR(p.x, c.expectedAfterOneSecond.x, 0.1f) << static_cast<int>(c.type);
    // For the body that falls up, the stepwise result is about 0.098 above 4.905, just inside this
    // tolerance.
    EXPECT_NEAR(p.y, c.expectedAfterOneSecond.y, 0.1f) << static_cast<int>(c.type);
  }
}

TEST_F(Rigidbodies, AngularVelocityIsInDegreesPerSecondAndTurnsTheTransform) {
  Rigidbody2D* body = t.Ball("spinner", {0.0f, 0.0f});
  body->SetGravityScale(0.0f);
  body->SetAngularVelocity(90.0f);
  t.Steps(50);
  EXPECT_NEAR(body->GetTransform().EulerAngles().z, 90.0f, 0.5f);
  EXPECT_NEAR(body->AngularVelocity, 90.0f, 1e-3f);
}

TEST_F(Rigidbodies, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  Rigidbody2D* body = t.Ball("ball", {0.0f, 0.0f});
  body->SetGravityScale(0.0f);
  body->SetVelocity({1.0f, 0.0f});
  t.Steps(5);
  // The new position must reach Box2D before the next step, which then adds 1 m/s * 0.02 s: 20 +
  // 0.02 = 20.02.
  body->GetTransform().SetPosition({20.0f, 3.0f, 7.0f});
  t.Steps(1);
  const Vec3 p = body->GetTransform().Position();
  EXPECT_NEAR(p.x, 20.02f, 1e-3f);
  EXPECT_NEAR(p.y, 3.0f, 1e-4f);
  EXPECT_EQ(p.z, 7.0f);  // physics never touches depth
  EXPECT_NEAR(body->Velocity.x, 1.0f, 1e-5f);
}

TEST_F(Rigidbodies, FieldsSetBeforeTheFirstEnableAreUsed) {
  // A template fills in the fields of an object under construction, then builds it.
  GameObject* object = t.world.CreateUnderConstruction("shell");
  auto* body = object->AddComponent<Rigidbody2D>();
  // These go straight into the fields with no setter or Refresh, so FinishConstruction has to
  // apply them; the Box2D body is checked before any step runs.
  body->BodyType = RigidbodyType2D::Kinematic;
  body->Velocity = {0.0f, 5.0f};
  body->IsBullet = true;
  t.world.FinishConstruction(*object);
  ASSERT_NE(body->Box2DBody(), nullptr);
  EXPECT_EQ(body->Box2DBody()->GetType(), b2_kinematicBody);
  EXPECT_TRUE(body->Box2DBody()->IsBullet());
  t.Steps(50);
  EXPECT_NEAR(object->GetTransform().Position().y, 5.0f, 0.01f);
}

TEST_F(Rigidbodies, NonFiniteValuesAreRefused) {
  Rigidbody2D* body = t.Ball("ball", {0.0f, 0.0f});
  LogCapture capture;
  body->SetVelocity({NAN, 0.0f});
  body->SetAngularVelocity(INFINITY);
  // A direct write bypasses the setter, so the bad value stays in the field until Refresh refuses
  // it, logs the third message and puts back 1.
  body->GravityScale = NAN;
  body->Refresh();
  EXPECT_EQ(capture.Count("must be finite"), 3);
  EXPECT_EQ(body->Velocity, Vec2(0.0f));
  EXPECT_EQ(body->GravityScale, 1.0f);
  t.Steps(2);
  EXPECT_TRUE(std::isfinite(body->GetTransform().Position().y));
}

TEST_F(Rigidbodies, ADisabledBodyTakesItsCollidersOutOfTheWorld) {
  Rigidbody2D* body = t.Ball("ball", {0.0f, 0.0f});
  auto* collider = body->GetGameObject().GetComponent<CircleCollider2D>();
  t.Steps(1);
  EXPECT_TRUE(collider->IsSimulated());
  // Disabling takes the collider out along with the body, whereas removing the body, as in the
  // next test, leaves the collider behind as a static one.
  body->SetEnabled(false);
  t.Steps(1);
  EXPECT_FALSE(body->IsSimulated());
  EXPECT_FALSE(collider->IsSimulated());
  EXPECT_EQ(t.physics.GetStats().bodies, 0);
  body->SetEnabled(true);
  t.Steps(1);
  EXPECT_TRUE(collider->IsSimulated());
  EXPECT_EQ(t.physics.GetStats().movingColliders, 1);
}

TEST_F(Rigidbodies, RemovingTheBodyLeavesItsColliderStatic) {
  Rigidbody2D* body = t.Ball("ball", {0.0f, 0.0f});
  auto* collider = body->GetGameObject().GetComponent<CircleCollider2D>();
  t.Steps(1);
  t.world.Destroy(body);
  t.Steps(2);  // the body goes at the end of the first of these frames
  // The ball fell while it still had its body, so the reference height is read only after the
  // removal; from then on it must stay exactly equal.
  const float restingY = collider->GetTransform().Position().y;
  t.Steps(5);
  EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(collider->IsSimulated());
  EXPECT_EQ(t.physics.GetStats().movingColliders, 0);
  EXPECT_EQ(collider->GetTransform().Position().y, restingY);
}

TEST_F(Rigidbodies, ChangingTheTypeMovesStaticTriggersIntoBox2D) {
  GameObject* object = t.Object("area", {0.0f, 0.0f}, PhysicsLayer::Damage);
  auto* body = object->AddComponent<Rigidbody2D>();
  body->BodyType = RigidbodyType2D::Static;
  // The object is already live, so a type written directly to the field needs Refresh to take
  // effect.
  body->Refresh();
  auto* area = object->AddComponent<CircleCollider2D>();
  area->SetIsTrigger(true);
  ReportRecorder* log = PhysicsTestWorld::Record(t.Piece("piece", {0.1f, 0.1f}));
  t.Steps(2);
  EXPECT_EQ(log->entries.size(), 1u);  // two static triggers meet when one of them is placed
  EXPECT_EQ(t.physics.GetStats().staticTriggerParts, 2);
  // The area leaves the static triggers, whose parts drop from 2 to the piece's single triangle,
  // and becomes the one moving collider. The known overlap has to carry over, or the piece would
  // hear a second report.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  t.Steps(2);
  EXPECT_EQ(log->entries.size(), 1u);  // the same overlap, now seen from a moving body
  EXPECT_EQ(t.physics.GetStats().staticTriggerParts, 1);
  EXPECT_EQ(t.physics.GetStats().movingColliders, 1);
}

}  // namespace
}  // namespace pigmenta::test
