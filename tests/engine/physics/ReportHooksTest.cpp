// Report delivery calls only the components whose type overrides the report's hook; the
// others on the same object neither get a call nor stop the ones after them.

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

TEST(ReportHooks, TheMaskNamesTheOverriddenReportHooks) {
  constexpr auto trigger = Component::kTriggerEnter2D;
  constexpr auto collision = Component::kCollisionEnter2D;
  EXPECT_EQ(CallbackMaskOf<Quiet>() & (trigger | collision), 0);
  EXPECT_EQ(CallbackMaskOf<TriggerOnly>() & (trigger | collision), trigger);
  EXPECT_EQ(CallbackMaskOf<CollisionOnly>() & (trigger | collision), collision);
  EXPECT_EQ(CallbackMaskOf<ReportRecorder>() & (trigger | collision), trigger | collision);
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
