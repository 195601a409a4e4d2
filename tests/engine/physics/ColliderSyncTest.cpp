#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/physics/detail/Pose2D.h"

namespace pigmenta::test {
namespace {

class ColliderSync : public ::testing::Test {
 protected:
  // Fixtures in Box2D, over every body (the shared static one included).
  int Box2DFixtures() const {
    int count = 0;
    for (const b2Body* body = t.physics.Box2DWorld().GetBodyList(); body; body = body->GetNext()) {
      for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    }
    return count;
  }

  PhysicsTestWorld t;
};

TEST_F(ColliderSync, AStaticTriggerFollowsItsTransform) {
  auto* piece = t.Piece("piece", {10.0f, 0.0f});
  ReportRecorder* log = PhysicsTestWorld::Record(piece);
  t.DamageArea("damage", {0.0f, 0.0f}, 0.5f);
  t.Steps(2);
  EXPECT_TRUE(log->entries.empty());
  piece->GetTransform().SetPosition({-0.1f, -0.1f, 0.0f});
  t.Steps(1);
  EXPECT_EQ(log->entries.size(), 1u);
}

// However its world pose changes, a static trigger is rebuilt where it went: the change
// reaches physics through the table of watched stamps, which must follow ancestors, survive
// the collider being switched off, and hand a destroyed collider's cell to the next one.
TEST(ColliderSyncMoves, AStaticTriggerFollowsWhateverMovesIt) {
  enum class Move { Itself, ItsParent, WhileOff, AfterAnotherWentAway };
  for (const Move move : {Move::Itself, Move::ItsParent, Move::WhileOff, Move::AfterAnotherWentAway}) {
    SCOPED_TRACE(static_cast<int>(move));
    PhysicsTestWorld t;
    if (move == Move::AfterAnotherWentAway) {
      auto* gone = t.Piece("gone", {20.0f, 0.0f});
      t.Steps(1);
      t.world.DestroyImmediate(&gone->GetGameObject());
    }
    auto* piece = t.Piece("piece", {10.0f, 0.0f});
    GameObject* holder = t.Object("holder", {10.0f, 0.0f});
    if (move == Move::ItsParent) piece->GetTransform().SetParent(&holder->GetTransform());
    ReportRecorder* log = PhysicsTestWorld::Record(piece);
    t.DamageArea("damage", {0.0f, 0.0f}, 0.5f);
    t.Steps(2);
    ASSERT_TRUE(log->entries.empty());
    if (move == Move::WhileOff) piece->SetEnabled(false);
    Transform& moved = move == Move::ItsParent ? holder->GetTransform() : piece->GetTransform();
    moved.SetPosition({-0.1f, -0.1f, 0.0f});
    if (move == Move::WhileOff) piece->SetEnabled(true);
    t.Steps(1);
    EXPECT_EQ(log->entries.size(), 1u);
  }
}

TEST_F(ColliderSync, ASolidWallFollowsItsTransform) {
  auto* wall = t.Wall("wall", {10.0f, 0.0f}, {4.0f, 0.5f});
  Rigidbody2D* ball = t.Ball("ball", {0.0f, 1.0f});
  t.Steps(1);
  wall->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  t.Steps(60);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);  // resting on the moved wall
}

TEST_F(ColliderSync, ScaleAndTurnReachTheShape) {
  // A 1 x 0.2 bar at (0, 0), turned a quarter turn and scaled 3x in x: it reaches y = 1.5.
  auto* bar = t.Wall("bar", {0.0f, 0.0f}, {1.0f, 0.2f});
  bar->IsTrigger = true;
  bar->Refresh();
  Transform& transform = bar->GetTransform();
  transform.SetLocalScale({3.0f, 1.0f, 1.0f});
  transform.SetEulerAngles({0.0f, 0.0f, 90.0f});
  ReportRecorder* log = PhysicsTestWorld::Record(bar);
  t.DamageArea("miss", {0.0f, 1.8f}, 0.2f);
  t.DamageArea("hit", {0.0f, 1.35f}, 0.2f);
  t.DamageArea("side", {0.6f, 0.0f}, 0.2f);
  t.Steps(1);
  EXPECT_EQ(log->From("hit"), 1);
  EXPECT_EQ(log->From("miss"), 0);
  EXPECT_EQ(log->From("side"), 0);
}

// Entries grow from scale 0: the collider has no shape at first, then one enter once it
// reaches the other collider, however many steps the growth takes.
TEST_F(ColliderSync, ACollidersGrowingFromScaleZeroReportsOneEnter) {
  struct Case {
    const char* name;
    bool trigger;  // a static trigger lives in the trigger index, a solid in Box2D
  };
  for (const Case c : {Case{"trigger", true}, Case{"solid", false}}) {
    PhysicsTestWorld w;
    GameObject* entry = w.Object("entry", {0.0f, 0.0f});
    entry->GetTransform().SetLocalScale(Vec3(0.0f));
    auto* box = entry->AddComponent<BoxCollider2D>();
    box->IsTrigger = c.trigger;
    ReportRecorder* log = entry->AddComponent<ReportRecorder>();
    w.DamageArea("area", {0.0f, 0.0f}, 0.3f);
    w.Steps(2);
    EXPECT_FALSE(box->IsSimulated()) << c.name;
    EXPECT_TRUE(log->entries.empty()) << c.name;
    for (int i = 1; i <= 10; ++i) {
      entry->GetTransform().SetLocalScale(Vec3(0.1f * static_cast<float>(i)));
      w.Steps(1);
    }
    EXPECT_TRUE(box->IsSimulated()) << c.name;
    EXPECT_EQ(log->entries.size(), 1u) << c.name;
  }
}

TEST_F(ColliderSync, ZeroSizedShapesNeverReachBox2D) {
  auto* flat = t.Wall("flat", {0.0f, 0.0f}, {1.0f, 0.0f});
  auto* dot = t.Object("dot", {0.0f, 0.0f})->AddComponent<CircleCollider2D>();
  dot->SetRadius(0.0f);
  auto* line = t.Object("line", {0.0f, 0.0f})->AddComponent<PolygonCollider2D>();
  line->SetPoints({{0, 0}, {1, 1}, {2, 2}});
  t.Steps(1);
  EXPECT_EQ(Box2DFixtures(), 0);
  EXPECT_FALSE(flat->IsSimulated());
  flat->SetSize({1.0f, 0.5f});
  t.Steps(1);
  EXPECT_EQ(Box2DFixtures(), 1);
}

TEST_F(ColliderSync, ChildCollidersRideOnTheirParentsBody) {
  GameObject* shell = t.Object("shell", {0.0f, 0.0f});
  auto* body = shell->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0.0f);
  // Two equal tips keep the centre of mass, which Box2D turns about, at the origin.
  GameObject* tip = t.Object("tip", {1.0f, 0.0f}, 0, &shell->GetTransform());
  auto* tipCollider = tip->AddComponent<CircleCollider2D>();
  tipCollider->SetRadius(0.1f);
  t.Object("tail", {-1.0f, 0.0f}, 0, &shell->GetTransform())->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  t.Steps(1);
  body->SetAngularVelocity(90.0f);
  t.Steps(50);  // a quarter turn: the tip swings from (1, 0) to (0, 1)
  const Vec3 tipPosition = tip->GetTransform().Position();
  EXPECT_NEAR(tipPosition.x, 0.0f, 0.03f);
  EXPECT_NEAR(tipPosition.y, 1.0f, 0.03f);
  EXPECT_EQ(tipCollider->AttachedRigidbody(), body);
  // The tip's fixture sits where its transform is.
  b2AABB bounds;
  bool found = false;
  for (const b2Fixture* f = body->Box2DBody()->GetFixtureList(); f; f = f->GetNext()) {
    f->GetShape()->ComputeAABB(&bounds, body->Box2DBody()->GetTransform(), 0);
    found = found || glm::distance(detail::ToVec2(bounds.GetCenter()), Vec2(tipPosition)) < 1e-3f;
  }
  EXPECT_TRUE(found);
}

TEST_F(ColliderSync, ShapeFieldsChangeAtTheNextStep) {
  auto* piece = t.Piece("piece", {0.0f, 0.0f});
  ReportRecorder* log = PhysicsTestWorld::Record(piece);
  auto* area = t.DamageArea("area", {2.0f, 0.0f}, 0.5f);
  t.Steps(1);
  EXPECT_TRUE(log->entries.empty());
  area->SetRadius(2.0f);
  t.Steps(1);
  EXPECT_EQ(log->entries.size(), 1u);
  // Fields written directly count once Refresh says so: the piece moves away from the area.
  piece->Points = {{5, 5}, {6, 5}, {5, 6}};
  piece->Refresh();
  area->Radius = 0.1f;
  area->Refresh();
  t.Steps(1);
  area->GetTransform().SetPosition({5.2f, 5.2f, 0.0f});
  t.Steps(1);
  EXPECT_EQ(log->entries.size(), 2u);
}

TEST_F(ColliderSync, NonFiniteTransformTakesTheColliderOut) {
  auto* piece = t.Piece("piece", {0.0f, 0.0f});
  t.Steps(1);
  EXPECT_TRUE(piece->IsSimulated());
  LogCapture capture;
  piece->GetTransform().SetPosition({NAN, 0.0f, 0.0f});
  t.Steps(1);
  EXPECT_TRUE(capture.Contains("piece has a non-finite transform; its collider leaves the physics world"));
  EXPECT_FALSE(piece->IsSimulated());
  piece->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  t.Steps(1);
  EXPECT_TRUE(piece->IsSimulated());
}

TEST_F(ColliderSync, MaterialFieldsReachTheFixtures) {
  auto* wall = t.Wall("wall", {0.0f, 0.0f}, {1.0f, 1.0f});
  wall->SetBounciness(0.7f);
  wall->SetFriction(0.1f);
  LogCapture capture;
  wall->SetFriction(-1.0f);
  EXPECT_TRUE(capture.Contains("wall Friction -1 must be a finite value of 0 or more"));
  t.Steps(1);
  const b2Fixture* fixture = nullptr;
  for (const b2Body* body = t.physics.Box2DWorld().GetBodyList(); body && !fixture; body = body->GetNext()) {
    fixture = body->GetFixtureList();
  }
  ASSERT_NE(fixture, nullptr);
  EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.7f);
  EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.1f);
}

}  // namespace
}  // namespace pigmenta::test
