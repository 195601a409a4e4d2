/*
 * Builds small physics scenes and checks the enter reports that trigger overlaps produce: who
 * receives them, how often, and what they contain. A test places colliders through
 * PhysicsTestWorld, attaches a ReportRecorder to a collider or body, advances the world with
 * Steps, then reads the recorder's entries. Since a lasting overlap is reported once, a recorder
 * has to be attached before the step that first sees the pair. The last test uses a plain World
 * instead, to show what colliders and bodies do where no physics system exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsTestWorld.h"

namespace pigmenta::test {
namespace {

class TriggerReports : public ::testing::Test {
 protected:
  PhysicsTestWorld t;
};

// The two entries mirror each other: what one side sees as its own collider, the other sees as
// otherCollider. Ten steps are run although one would create the pair, so a report repeated on
// later steps would push the counts above 1.
TEST_F(TriggerReports, OverlapAtCreationReportsOneEnterToBothSides) {
  auto* piece = t.Piece("piece", {0.0f, 0.0f});
  auto* damage = t.DamageArea("damage", {0.1f, 0.1f}, 0.5f);
  ReportRecorder* pieceLog = PhysicsTestWorld::Record(piece);
  ReportRecorder* damageLog = PhysicsTestWorld::Record(damage);
  t.Steps(10);
  // ASSERT stops the test here on a wrong count, because entries[0] below would read past the end
  // of an empty vector.
  ASSERT_EQ(pieceLog->entries.size(), 1u);
  ASSERT_EQ(damageLog->entries.size(), 1u);
  EXPECT_TRUE(pieceLog->entries[0].trigger);
  EXPECT_EQ(pieceLog->entries[0].other, "damage");
  EXPECT_EQ(pieceLog->entries[0].collider, piece);
  EXPECT_EQ(pieceLog->entries[0].otherCollider, damage);
  EXPECT_EQ(damageLog->entries[0].other, "piece");
  EXPECT_EQ(damageLog->entries[0].otherCollider, piece);
}

TEST_F(TriggerReports, EnterAgainOnlyAfterThePairSeparated) {
  t.Piece("piece", {0.0f, 0.0f});
  auto* damage = t.DamageArea("damage", {0.1f, 0.1f}, 0.3f);
  ReportRecorder* log = PhysicsTestWorld::Record(damage);
  Transform& area = damage->GetTransform();
  t.Steps(3);
  area.SetPosition({0.12f, 0.08f, 0.0f});  // still overlapping
  t.Steps(3);
  EXPECT_EQ(log->entries.size(), 1u);
  area.SetPosition({5.0f, 5.0f, 0.0f});
  // These steps let the simulation see the pair apart. Moving away and back with no step between
  // would leave nothing to tell the second overlap from the first.
  t.Steps(2);
  area.SetPosition({0.1f, 0.1f, 0.0f});
  t.Steps(2);
  EXPECT_EQ(log->entries.size(), 2u);
}

TEST_F(TriggerReports, EveryPieceUnderAnAreaReportsOnce) {
  // Origins run from x = 0 to 1.5. The farthest from the area's centre (0.8, 0.1) is the first,
  // about 0.81 away, so all six lie inside the radius of 1. The piece at x = 10 is the control
  // that must stay silent.
  for (int i = 0; i < 6; ++i) t.Piece("piece" + std::to_string(i), {0.3f * static_cast<float>(i), 0.0f});
  t.Piece("far", {10.0f, 0.0f});
  ReportRecorder* log = PhysicsTestWorld::Record(t.DamageArea("damage", {0.8f, 0.1f}, 1.0f));
  t.Steps(5);
  EXPECT_EQ(log->Triggers(), 6);
  EXPECT_EQ(log->From("far"), 0);
}

TEST_F(TriggerReports, DisabledColliderAndInactiveObjectReportNothing) {
  auto* disabled = t.Piece("disabled", {0.0f, 0.0f});
  // Two separate ways out of the simulation are covered: the collider's own switch here, and the
  // active state of the whole object below. Both are used before the first step, so neither piece
  // has an earlier overlap to report.
  disabled->SetEnabled(false);
  auto* hidden = t.Piece("hidden", {0.2f, 0.0f});
  hidden->GetGameObject().SetActive(false);
  ReportRecorder* log = PhysicsTestWorld::Record(t.DamageArea("damage", {0.1f, 0.1f}, 1.0f));
  t.Steps(3);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_FALSE(disabled->IsSimulated());
  EXPECT_FALSE(hidden->IsSimulated());
}

TEST_F(TriggerReports, SwitchingOffAndOnGivesANewEnter) {
  auto* piece = t.Piece("piece", {0.0f, 0.0f});
  ReportRecorder* log = PhysicsTestWorld::Record(piece);
  t.DamageArea("damage", {0.1f, 0.1f}, 1.0f);
  t.Steps(2);
  piece->SetEnabled(false);
  t.Steps(2);
  // Leaving the world adds no entry; the one counted here is the enter from the first two steps.
  EXPECT_EQ(log->entries.size(), 1u);
  piece->SetEnabled(true);  // switched back on, in place: a new stay in the world
  t.Steps(2);
  EXPECT_EQ(log->entries.size(), 2u);
  EXPECT_TRUE(piece->IsSimulated());
}

TEST_F(TriggerReports, LayerTableDecidesWhoMeets) {
  t.physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::Damage, false);
  ReportRecorder* log = PhysicsTestWorld::Record(t.Piece("piece", {0.0f, 0.0f}));
  t.DamageArea("damage", {0.1f, 0.1f}, 1.0f);
  t.Steps(3);
  EXPECT_TRUE(log->entries.empty());
  // The layers are named in the opposite order to the call above, so this also checks that the
  // table is symmetric. Nothing moves: the pair already overlaps, and one step after the change is
  // enough for its enter.
  t.physics.SetLayerCollision(PhysicsLayer::Damage, PhysicsLayer::PolyPiece, true);
  t.Steps(1);
  EXPECT_EQ(log->entries.size(), 1u);
}

TEST_F(TriggerReports, TriggerAgainstTriggerOnTwoMovingBodies) {
  auto* a = t.DamageArea("a", {0.0f, 0.0f}, 0.5f);
  // The centres are 0.6 apart and the radii add up to 1.0, so the circles overlap by 0.4.
  auto* b = t.DamageArea("b", {0.6f, 0.0f}, 0.5f);
  ReportRecorder* logA = PhysicsTestWorld::Record(a);
  ReportRecorder* logB = PhysicsTestWorld::Record(b);
  t.Steps(3);
  ASSERT_EQ(logA->entries.size(), 1u);
  ASSERT_EQ(logB->entries.size(), 1u);
  EXPECT_TRUE(logA->entries[0].trigger);
  EXPECT_EQ(logA->entries[0].other, "b");
  EXPECT_EQ(logB->entries[0].other, "a");
}

// A solid shell entering a static trigger area, and a trigger area touching a solid wall:
// both sides hear a trigger report and never a collision.
TEST_F(TriggerReports, PairsWithATriggerNeverReportCollisions) {
  auto* area = t.Piece("area", {0.0f, 0.0f}, 1.0f);
  Rigidbody2D* shell = t.Ball("shell", {0.3f, 0.3f});
  // Without gravity the shell stays inside the area instead of falling during the steps.
  shell->GravityScale = 0.0f;
  auto* wall = t.Wall("wall", {5.0f, 0.0f}, {1.0f, 1.0f});
  // The circle reaches down to y = 0.9 - 0.5 = 0.4, into the wall. This pair sits 5 units from the
  // area and shell, so each recorder has exactly one partner.
  auto* damage = t.DamageArea("damage", {5.0f, 0.9f}, 0.5f);
  ReportRecorder* areaLog = PhysicsTestWorld::Record(area);
  ReportRecorder* shellLog = PhysicsTestWorld::Record(shell);
  ReportRecorder* wallLog = PhysicsTestWorld::Record(wall);
  ReportRecorder* damageLog = PhysicsTestWorld::Record(damage);
  t.Steps(3);
  EXPECT_EQ(areaLog->Triggers(), 1);
  EXPECT_EQ(shellLog->Triggers(), 1);
  EXPECT_EQ(wallLog->Triggers(), 1);
  EXPECT_EQ(damageLog->Triggers(), 1);
  EXPECT_EQ(areaLog->Collisions() + shellLog->Collisions() + wallLog->Collisions() + damageLog->Collisions(), 0);
}

TEST_F(TriggerReports, ContactPointLiesInBothShapes) {
  ReportRecorder* log = PhysicsTestWorld::Record(t.Piece("piece", {0.0f, 0.0f}, 1.0f));
  t.DamageArea("damage", {1.2f, 0.2f}, 0.5f);
  t.Steps(1);
  ASSERT_EQ(log->entries.size(), 1u);
  const ContactPoints2D& contact = log->entries[0].contact;
  // Guards the read of points[0] below.
  ASSERT_GE(contact.count, 1);
  // The circle overlaps the triangle's corner (1, 0): Box2D puts the point halfway through
  // the overlap, inside the circle and next to that corner.
  const Vec2 p = contact.points[0];
  EXPECT_LE(glm::distance(p, Vec2(1.2f, 0.2f)), 0.5f);
  // The circle's centre is about 0.28 from the corner, so the circle reaches 0.5 - 0.28 = 0.22
  // past it. Half of that is 0.11, which fits the limit of 0.15.
  EXPECT_LE(glm::distance(p, Vec2(1.0f, 0.0f)), 0.15f);
  // Seen from the piece, the normal points from the damage area towards it.
  EXPECT_LT(contact.normal.x, 0.0f);
  // The centre lies 0.2 right of and 0.2 above the corner, so a normal towards the piece is about
  // (-0.71, -0.71).
  EXPECT_LT(contact.normal.y, 0.0f);
}

// A piece hit by two areas in one step hears both hits, although its first handler
// switched its collider off (as a breaking piece does).
class BreakOnHit final : public Component {
  PG_COMPONENT(BreakOnHit)
 public:
  int hits = 0;
  void OnTriggerEnter2D(const TriggerReport& report) override {
    ++hits;
    // In a report, collider is the receiver's own side, so this switches off the piece and not the
    // area that hit it.
    report.collider->SetEnabled(false);
  }
};

TEST_F(TriggerReports, QueuedReportsArriveAfterAnEarlierOneDisabledTheCollider) {
  auto* piece = t.Piece("piece", {0.0f, 0.0f});
  auto* breaker = piece->GetGameObject().AddComponent<BreakOnHit>();
  ReportRecorder* first = PhysicsTestWorld::Record(t.DamageArea("first", {0.1f, 0.1f}, 0.5f));
  ReportRecorder* second = PhysicsTestWorld::Record(t.DamageArea("second", {0.1f, 0.05f}, 0.5f));
  // The areas overlap each other too, their centres being only 0.05 apart. Switching that pair off
  // leaves just the reports that involve the piece.
  t.physics.SetLayerCollision(PhysicsLayer::Damage, PhysicsLayer::Damage, false);
  t.Steps(3);
  EXPECT_EQ(breaker->hits, 2);
  EXPECT_EQ(first->From("piece"), 1);
  EXPECT_EQ(second->From("piece"), 1);
  // Shows that the handler's switch did take effect, so the second hit was delivered to a collider
  // already disabled.
  EXPECT_FALSE(piece->IsSimulated());
}

// Deactivates a whole object, where BreakOnHit only disables a collider. That difference decides
// delivery: queued reports still reach an object whose collider is off, but not an inactive
// object. The victim must be set before the first step, as the handler uses it unchecked.
class DeactivateOnHit final : public Component {
  PG_COMPONENT(DeactivateOnHit)
 public:
  GameObject* victim = nullptr;
  void OnTriggerEnter2D(const TriggerReport& /*report*/) override { victim->SetActive(false); }
};

TEST_F(TriggerReports, ObjectsDeactivatedDuringDeliveryHearNoMore) {
  auto* damage = t.DamageArea("damage", {0.1f, 0.1f}, 1.0f);
  auto* early = t.Piece("early", {0.0f, 0.0f});
  auto* late = t.Piece("late", {0.2f, 0.0f});
  ReportRecorder* lateLog = PhysicsTestWorld::Record(late);
  // Whichever report comes first, the damage area's handler hides "late" at once.
  damage->GetGameObject().AddComponent<DeactivateOnHit>()->victim = &late->GetGameObject();
  PhysicsTestWorld::Record(early);
  t.Steps(2);
  EXPECT_TRUE(lateLog->entries.empty());
}

TEST_F(TriggerReports, ReportsReachTheBodyObjectAndTheColliderObject) {
  GameObject* shell = t.Object("shell", {0.0f, 0.0f});
  shell->AddComponent<Rigidbody2D>()->GravityScale = 0.0f;
  // The blade is a child of the shell and has no body of its own, so its collider attaches to the
  // shell's body. One overlap must then be heard on both objects.
  GameObject* blade = t.Object("blade", {0.0f, 0.0f}, PhysicsLayer::Damage, &shell->GetTransform());
  auto* bladeCollider = blade->AddComponent<CircleCollider2D>();
  bladeCollider->IsTrigger = true;
  auto* shellLog = shell->AddComponent<ReportRecorder>();
  auto* bladeLog = blade->AddComponent<ReportRecorder>();
  auto* piece = t.Piece("piece", {0.0f, 0.0f});
  t.Steps(2);
  EXPECT_EQ(bladeCollider->AttachedRigidbody(), shell->GetComponent<Rigidbody2D>());
  ASSERT_EQ(shellLog->entries.size(), 1u);
  ASSERT_EQ(bladeLog->entries.size(), 1u);
  // The body's object is told which child collider was touched, not just that something on the
  // body was.
  EXPECT_EQ(shellLog->entries[0].collider, bladeCollider);
  EXPECT_EQ(shellLog->entries[0].otherCollider, piece);
}

TEST_F(TriggerReports, ASlotReusedInTheSameFrameStillReportsItsEnter) {
  auto* old = t.Piece("old", {0.0f, 0.0f});
  t.DamageArea("damage", {0.1f, 0.1f}, 1.0f);
  t.Steps(2);
  // No step runs between this destruction and the creation below, and the new piece stands where
  // the old one stood. A pair remembered by slot alone would look unchanged and its enter would be
  // lost.
  t.world.DestroyImmediate(&old->GetGameObject());
  ReportRecorder* log = PhysicsTestWorld::Record(t.Piece("new", {0.0f, 0.0f}));  // takes the freed slot
  t.Steps(2);
  EXPECT_EQ(log->entries.size(), 1u);
}

// The pool's hand-out: placed and stopped while inactive, then activated where it now is.
TEST_F(TriggerReports, APooledAreaHandedOutElsewhereReportsOnlyThere) {
  ReportRecorder* oldLog = PhysicsTestWorld::Record(t.Piece("old", {0.0f, 0.0f}));
  ReportRecorder* newLog = PhysicsTestWorld::Record(t.Piece("new", {8.0f, 0.0f}));
  auto* area = t.DamageArea("damage", {0.1f, 0.1f}, 0.5f);
  Rigidbody2D* body = area->AttachedRigidbody();
  // Gives the area a velocity that must not survive the hand-out; the checks on Velocity and on x
  // = 8.1 would show any remainder of it.
  body->SetVelocity({1.0f, 0.0f});
  t.Steps(2);
  GameObject& object = area->GetGameObject();
  object.SetActive(false);
  object.GetTransform().SetPosition({8.1f, 0.1f, 0.0f});
  body->SetVelocity({0.0f, 0.0f});
  object.SetActive(true);
  t.Steps(3);
  // Still the single enter from the first two steps: reactivation must not touch the old place,
  // even for one step.
  EXPECT_EQ(oldLog->entries.size(), 1u);
  EXPECT_EQ(newLog->entries.size(), 1u);
  EXPECT_EQ(body->Velocity, Vec2(0.0f));
  EXPECT_NEAR(object.GetTransform().Position().x, 8.1f, 1e-5f);
}

TEST(PhysicsWithoutSystem, CollidersLogAndStayOut) {
  World world;
  // Capturing starts before the components are added, so the messages are caught whether they are
  // logged on adding or during the frame.
  LogCapture capture;
  GameObject* object = world.CreateObject("orphan");
  auto* collider = object->AddComponent<CircleCollider2D>();
  object->AddComponent<Rigidbody2D>();
  world.Frame(0.02);
  EXPECT_TRUE(capture.Contains("orphan has a CircleCollider2D but the world has no PhysicsSystem"));
  EXPECT_TRUE(capture.Contains("orphan has a Rigidbody2D but the world has no PhysicsSystem"));
  EXPECT_FALSE(collider->IsSimulated());
}

}  // namespace
}  // namespace pigmenta::test
