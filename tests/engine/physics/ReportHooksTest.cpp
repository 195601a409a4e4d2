// Report delivery calls only the components whose type overrides the report's hook; the
// others on the same object neither get a call nor stop the ones after them. Trigger
// contact points are worked out only when a handler of the pair reads them.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestWorld.h"

namespace pigmenta::test {
namespace {

class Quiet final : public Component {
  PG_COMPONENT(Quiet)
};

class TriggerOnly final : public Component {
  PG_COMPONENT(TriggerOnly)
 public:
  void OnTriggerEnter2D(const TriggerReport&) override {}
};

class CollisionOnly final : public Component {
  PG_COMPONENT(CollisionOnly)
 public:
  void OnCollisionEnter2D(const CollisionReport&) override {}
};

// A damage area's way of listening: it hears the pair, never where it touches.
class PairOnlyListener final : public Component {
  PG_COMPONENT(PairOnlyListener)
 public:
  static constexpr bool kReadsTriggerContacts = false;
  std::vector<int> contactCounts;
  void OnTriggerEnter2D(const TriggerReport& report) override { contactCounts.push_back(report.contact.count); }
};

TEST(ReportHooks, TheMaskNamesTheOverriddenReportHooks) {
  constexpr auto trigger = Component::kTriggerEnter2D;
  constexpr auto collision = Component::kCollisionEnter2D;
  EXPECT_EQ(CallbackMaskOf<Quiet>() & (trigger | collision), 0);
  EXPECT_EQ(CallbackMaskOf<TriggerOnly>() & (trigger | collision), trigger);
  EXPECT_EQ(CallbackMaskOf<CollisionOnly>() & (trigger | collision), collision);
  EXPECT_EQ(CallbackMaskOf<ReportRecorder>() & (trigger | collision), trigger | collision);
  EXPECT_NE(CallbackMaskOf<ReportRecorder>() & Component::kTriggerContacts, 0);
  EXPECT_EQ(CallbackMaskOf<PairOnlyListener>() & Component::kTriggerContacts, 0);
  EXPECT_EQ(CallbackMaskOf<CollisionOnly>() & Component::kTriggerContacts, 0);
}

TEST(ReportHooks, TriggerContactsAreWorkedOutOnlyForAHandlerThatReadsThem) {
  struct Case {
    const char* what;
    bool pieceReads;  // the piece's side has a handler that reads contact points
    bool bodiless;    // the area is a static trigger (the pool's) rather than on a body
  };
  const Case cases[] = {{"static pair, nobody reads", false, true},
                        {"static pair, the piece reads", true, true},
                        {"moving area, nobody reads", false, false},
                        {"moving area, the piece reads", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsTestWorld t;
    PolygonCollider2D* piece = t.Piece("piece", {0.0f, 0.0f});
    ReportRecorder* pieceLog = c.pieceReads ? PhysicsTestWorld::Record(piece) : nullptr;
    Collider2D* area = c.bodiless ? static_cast<Collider2D*>(t.BodilessArea("area", {0.1f, 0.1f}, 0.4f))
                                  : t.DamageArea("area", {0.1f, 0.1f}, 0.4f);
    auto* listener = area->GetGameObject().AddComponent<PairOnlyListener>();
    t.Steps(2);
    ASSERT_EQ(listener->contactCounts.size(), 1u);
    EXPECT_EQ(listener->contactCounts[0] > 0, c.pieceReads);
    if (pieceLog) {
      ASSERT_EQ(pieceLog->Triggers(), 1);
      EXPECT_GT(pieceLog->entries[0].contact.count, 0);
    }
  }
}

TEST(ReportHooks, AHandlerAfterComponentsThatIgnoreReportsHearsEachHit) {
  PhysicsTestWorld t;
  PolygonCollider2D* piece = t.Piece("piece", {0.0f, 0.0f});
  piece->GetGameObject().AddComponent<Quiet>();
  piece->GetGameObject().AddComponent<CollisionOnly>();
  ReportRecorder* pieceLog = PhysicsTestWorld::Record(piece);
  ReportRecorder* areaLog = PhysicsTestWorld::Record(t.BodilessArea("damage", {0.1f, 0.1f}, 0.4f));
  t.Steps(2);
  EXPECT_EQ(pieceLog->Triggers(), 1);
  EXPECT_EQ(pieceLog->Collisions(), 0);
  EXPECT_EQ(areaLog->From("piece"), 1);
}

}  // namespace
}  // namespace pigmenta::test
