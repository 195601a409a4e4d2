// Static triggers against each other: a damage area without a body, taken from the pool
// over the pieces of a picture, must break them as an area on a body does.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestWorld.h"

namespace pigmenta::test {
namespace {

// A row of ten pieces 0.3 m apart, none touching another; an area of radius 0.4 at height
// 0.1 covers pieces 0-2 with its centre at x = 0.45 and pieces 2-4 at x = 1.05.
class StaticTriggerPairs : public ::testing::Test {
 protected:
  StaticTriggerPairs() {
    t.physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::PolyPiece, false);
    for (int i = 0; i < 10; ++i) {
      PolygonCollider2D* piece = t.Piece("piece" + std::to_string(i), {0.3f * static_cast<float>(i), 0.0f});
      logs.push_back(PhysicsTestWorld::Record(piece));
    }
  }

  // Per piece, how many reports it heard.
  std::vector<int> PieceCounts() const {
    std::vector<int> counts;
    for (const ReportRecorder* log : logs) counts.push_back(static_cast<int>(log->entries.size()));
    return counts;
  }

  // An area waiting in the pool, far from the picture.
  CircleCollider2D* PooledArea() {
    CircleCollider2D* area = t.BodilessArea("damage", {20.0f, 0.0f}, 0.4f);
    areaLog = PhysicsTestWorld::Record(area);
    t.Steps(1);
    area->GetGameObject().SetActive(false);
    t.Steps(1);
    return area;
  }

  PhysicsTestWorld t;
  std::vector<ReportRecorder*> logs;
  ReportRecorder* areaLog = nullptr;
};

TEST_F(StaticTriggerPairs, AnAreaHandedOutOverPiecesReportsToBothSidesOnce) {
  CircleCollider2D* area = PooledArea();
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  t.Steps(3);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(areaLog->entries.size(), 3u);
  for (const ReportRecorder::Entry& entry : areaLog->entries) {
    EXPECT_TRUE(entry.trigger);
    EXPECT_EQ(entry.collider, area);
    EXPECT_GE(entry.contact.count, 1);
  }
  EXPECT_EQ(logs[0]->entries[0].other, "damage");
  EXPECT_EQ(logs[0]->entries[0].otherCollider, area);
  EXPECT_EQ(area->AttachedRigidbody(), nullptr);  // the engine added no body
}

TEST_F(StaticTriggerPairs, HandedOutAgainReportsOnlyTheNewPieces) {
  CircleCollider2D* area = PooledArea();
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  t.Steps(3);
  // Moved while still active, as a continuous area without a body would be.
  area->GetTransform().SetPosition({1.05f, 0.1f, 0.0f});
  t.Steps(3);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(areaLog->entries.size(), 5u);
  // Back over pieces 0-2: piece 2 never left, 0 and 1 separated and meet again.
  area->GetTransform().SetPosition({0.45f, 0.1f, 0.0f});
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{2, 2, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(StaticTriggerPairs, HandedOutAtTheSamePlaceIsANewStay) {
  CircleCollider2D* area = PooledArea();
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  t.Steps(2);
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(areaLog->entries.size(), 6u);
}

TEST_F(StaticTriggerPairs, CreatedOverPiecesReportsAtTheNextStepAndOnlyOnce) {
  ReportRecorder* log = PhysicsTestWorld::Record(t.BodilessArea("damage", {0.45f, 0.1f}, 0.4f));
  t.Steps(1);
  EXPECT_EQ(log->entries.size(), 3u);
  EXPECT_EQ(t.physics.GetStats().staticTriggerTests, 11);  // the pieces' first step, and the area
  t.Steps(3);
  EXPECT_EQ(log->entries.size(), 3u);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Static triggers that stay put are never looked at again.
  EXPECT_EQ(t.physics.GetStats().staticTriggerTests, 0);
}

TEST_F(StaticTriggerPairs, GrowingTheAreaReportsThePiecesItNowCovers) {
  CircleCollider2D* area = PooledArea();
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  area->SetRadius(0.1f);  // the creator sets the size after the hand-out
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  area->SetRadius(0.4f);
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  area->GetTransform().SetLocalScale(Vec3(0.0f));  // no shape: out of the world
  t.Steps(1);
  area->GetTransform().SetLocalScale(Vec3(1.0f));
  t.Steps(1);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StaticTriggerPairs, APieceMovedUnderAStillAreaReportsBothSides) {
  ReportRecorder* log = PhysicsTestWorld::Record(t.BodilessArea("damage", {5.0f, 3.0f}, 0.4f));
  t.Steps(2);
  logs[9]->GetTransform().SetPosition({4.9f, 2.9f, 0.0f});
  t.Steps(2);
  ASSERT_EQ(log->entries.size(), 1u);
  EXPECT_EQ(log->entries[0].other, "piece9");
  EXPECT_EQ(logs[9]->entries.size(), 1u);
}

TEST_F(StaticTriggerPairs, APieceSwitchedOffAndOnUnderTheAreaMeetsItAgain) {
  t.BodilessArea("damage", {0.45f, 0.1f}, 0.4f);
  t.Steps(2);
  Collider2D* piece = logs[1]->GetGameObject().GetComponent<Collider2D>();
  piece->SetEnabled(false);
  t.Steps(2);
  piece->SetEnabled(true);
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 2, 1, 0, 0, 0, 0, 0, 0, 0}));
}

// A piece that breaks on its first report, as the game's do: it is out at once, and the
// area holds nothing of it when the pool hands the area out there again.
class BreakOnDamage final : public Component {
  PG_COMPONENT(BreakOnDamage)
 public:
  void OnTriggerEnter2D(const TriggerReport& report) override { report.collider->SetEnabled(false); }
};

TEST_F(StaticTriggerPairs, BrokenPiecesStayOutAndComeBackAsNewStays) {
  for (ReportRecorder* log : logs) log->GetGameObject().AddComponent<BreakOnDamage>();
  CircleCollider2D* area = PooledArea();
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  t.Steps(2);
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  for (int i = 0; i < 3; ++i) logs[static_cast<size_t>(i)]->GetGameObject().GetComponent<Collider2D>()->SetEnabled(true);
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(areaLog->entries.size(), 6u);
}

TEST_F(StaticTriggerPairs, ALayerTableThatKeepsThemApartReportsNothing) {
  t.physics.SetLayerCollision(PhysicsLayer::Damage, PhysicsLayer::PolyPiece, false);
  CircleCollider2D* area = PooledArea();
  PhysicsTestWorld::HandOut(area->GetGameObject(), {0.45f, 0.1f});
  t.Steps(3);
  EXPECT_EQ(PieceCounts(), std::vector<int>(10, 0));
  EXPECT_TRUE(areaLog->entries.empty());
  // Let the layers meet: the standing overlaps begin now.
  t.physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::Damage, true);
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Apart and together again: a new overlap, as for an area on a body.
  t.physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::Damage, false);
  t.Steps(1);
  t.physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::Damage, true);
  t.Steps(1);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StaticTriggerPairs, MovingToAMeetingLayerReportsAtTheNextStep) {
  t.physics.SetLayerCollision(PhysicsLayer::Default, PhysicsLayer::PolyPiece, false);
  CircleCollider2D* area = t.BodilessArea("damage", {0.45f, 0.1f}, 0.4f);
  area->GetGameObject().SetLayer(PhysicsLayer::Default);
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), std::vector<int>(10, 0));
  area->GetGameObject().SetLayer(PhysicsLayer::Damage);
  t.Steps(2);
  EXPECT_EQ(PieceCounts(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StaticTriggerPairs, AConcaveTriggerOverlappedByTwoOfItsPartsReportsOnce) {
  GameObject* object = t.Object("ell", {0.3f, 0.0f}, PhysicsLayer::PolyPiece);
  auto* ell = object->AddComponent<PolygonCollider2D>();
  ell->IsTrigger = true;
  ell->SetPoints({{0, -1}, {1, -1}, {1, -0.8f}, {0.2f, -0.8f}, {0.2f, 0}, {0, 0}});
  ReportRecorder* log = PhysicsTestWorld::Record(t.BodilessArea("damage", {0.4f, -0.8f}, 0.3f));
  t.Steps(2);
  ASSERT_GE(t.physics.GetStats().staticTriggerParts, 12);  // the pieces and at least two parts
  EXPECT_EQ(log->From("ell"), 1);
}

// Pieces enabled together at level build are tested against each other once: the layer
// table decides whether touching pieces hear of each other.
struct LevelBuildCase {
  const char* name;
  bool piecesMeet;
  int reportsEach;
};
// gtest prints a case by its name, not as raw bytes.
inline void PrintTo(const LevelBuildCase& c, std::ostream* out) { *out << c.name; }

class PiecesAtLevelBuild : public ::testing::TestWithParam<LevelBuildCase> {};

TEST_P(PiecesAtLevelBuild, TouchingPiecesFollowTheLayerTable) {
  PhysicsTestWorld t;
  t.physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::PolyPiece, GetParam().piecesMeet);
  ReportRecorder* a = PhysicsTestWorld::Record(t.Piece("a", {0.0f, 0.0f}));
  ReportRecorder* b = PhysicsTestWorld::Record(t.Piece("b", {0.1f, 0.0f}));
  t.Steps(4);
  EXPECT_EQ(a->From("b"), GetParam().reportsEach);
  EXPECT_EQ(b->From("a"), GetParam().reportsEach);
}

INSTANTIATE_TEST_SUITE_P(Physics, PiecesAtLevelBuild,
                         ::testing::Values(LevelBuildCase{"Meet", true, 1}, LevelBuildCase{"Apart", false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// A body type change moves the collider between the moving query and the static pairs; the
// overlap it had is the same overlap.
struct BodyChangeCase {
  const char* name;
  RigidbodyType2D from;
  RigidbodyType2D to;
};
// gtest prints a case by its name, not as raw bytes.
inline void PrintTo(const BodyChangeCase& c, std::ostream* out) { *out << c.name; }

class BodyTypeChange : public ::testing::TestWithParam<BodyChangeCase> {};

TEST_P(BodyTypeChange, KeepsTheOverlapItHad) {
  PhysicsTestWorld t;
  ReportRecorder* piece = PhysicsTestWorld::Record(t.Piece("piece", {0.0f, 0.0f}));
  GameObject* object = t.Object("area", {0.1f, 0.1f}, PhysicsLayer::Damage);
  auto* body = object->AddComponent<Rigidbody2D>();
  body->SetBodyType(GetParam().from);
  body->SetGravityScale(0.0f);
  auto* area = object->AddComponent<CircleCollider2D>();
  area->IsTrigger = true;
  area->Radius = 0.3f;
  t.Steps(2);
  ASSERT_EQ(piece->entries.size(), 1u);
  body->SetBodyType(GetParam().to);
  t.Steps(2);
  EXPECT_EQ(piece->entries.size(), 1u);
  // Off and back on the other side: the pair separated and meets again.
  object->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
  t.Steps(1);
  object->GetTransform().SetPosition({0.1f, 0.1f, 0.0f});
  t.Steps(1);
  EXPECT_EQ(piece->entries.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BodyTypeChange,
    ::testing::Values(BodyChangeCase{"StaticToKinematic", RigidbodyType2D::Static, RigidbodyType2D::Kinematic},
                      BodyChangeCase{"KinematicToStatic", RigidbodyType2D::Kinematic, RigidbodyType2D::Static},
                      BodyChangeCase{"DynamicToStatic", RigidbodyType2D::Dynamic, RigidbodyType2D::Static}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace pigmenta::test
