// Charges: a damage area sets a charge off at the next frame, linked charges follow 0.35 s
// later with the line between them gone, a retry arms placed charges again, and a dropped
// charge goes back to its pool.
#include <gtest/gtest.h>

#include "EntriesTestWorld.h"
#include "level/entries/C4.h"
#include "level/entries/ChargeLine.h"

namespace pigmenta::test {
namespace {

class ChargeTest : public EntriesTestWorld {
 protected:
  void SetUp() override {
    MakeEntryPools();
    left = Place<C4>({-3.0f, 0.0f}, {0.8f, 0.8f}, LevelEntryInfo{.Type = EntryType::C4, .ConnectionIndex = 1});
    right = Place<C4>({3.0f, 0.0f}, {0.8f, 0.8f}, LevelEntryInfo{.Type = EntryType::C4, .ConnectionIndex = 0});
    StartRun();
  }
  static bool Shown(const C4* charge) { return charge->GetGameObject().ActiveInHierarchy(); }

  C4* left = nullptr;
  C4* right = nullptr;
};

TEST_F(ChargeTest, TheLineStandsBetweenTwoLinkedChargesAlongTheirDistance) {
  ASSERT_EQ(entries->Connections.size(), 1u);
  GameObject* line = entries->Connections[0].Get();
  ASSERT_NE(line, nullptr);
  const Transform& at = line->GetTransform();
  EXPECT_NEAR(glm::length(at.Position() - Vec3(0.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(at.Up().x, 1.0f, 1e-4f) << "the up axis points from the first charge to the second";
  const SpriteRenderer* sprite = Required<ChargeLine>(line).Sprite.Get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_NEAR(sprite->Size.y, 6.0f, 1e-4f);
  EXPECT_NEAR(sprite->Size.x, 0.25f, 1e-4f) << "the width is the template's";
  EXPECT_NEAR(at.LocalScale().x, 1.0f, 1e-4f) << "grown in with the entries";
}

TEST_F(ChargeTest, AHitChargeGoesOffAtTheNextFrameAndItsPartnerFollowsLater) {
  Blast({-3.0f, 0.0f});
  Advance(0.06);
  EXPECT_FALSE(Shown(left));
  EXPECT_FALSE(left->bReadyToBlow);
  EXPECT_TRUE(Shown(right));
  EXPECT_TRUE(right->BBlowing()) << "armed by the first with the chain delay";
  EXPECT_EQ(InUse("GO_Connection"), 0) << "the line goes with the first charge";
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 1);
  Advance(0.2);
  EXPECT_TRUE(Shown(right)) << "not before 0.35 s";
  Advance(0.2);
  EXPECT_FALSE(Shown(right));
  EXPECT_FALSE(right->BBlowing());
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 2) << "each charge goes off once";
}

TEST_F(ChargeTest, ADamageAreaOverBothChargesSetsBothOffAtOnce) {
  // Both sit inside one area: each is hit directly and neither waits for the other.
  right->GetTransform().SetPosition(Vec3(-2.8f, 0.0f, -0.0f));
  Advance(0.04);
  Blast({-2.9f, 0.0f});
  Advance(0.06);
  EXPECT_FALSE(Shown(left));
  EXPECT_FALSE(Shown(right));
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 2);
}

TEST_F(ChargeTest, ARetryArmsThePlacedChargesAgain) {
  Blast({-3.0f, 0.0f});
  Advance(0.6);
  ASSERT_FALSE(Shown(left));
  ASSERT_FALSE(Shown(right));

  StartRun();
  EXPECT_TRUE(Shown(left));
  EXPECT_TRUE(left->bReadyToBlow);
  EXPECT_TRUE(right->bReadyToBlow);
  EXPECT_EQ(InUse("GO_Connection"), 1) << "a new line for the new run";
  Blast({3.0f, 0.0f});
  Advance(0.6);
  EXPECT_FALSE(Shown(right));
  EXPECT_FALSE(Shown(left)) << "the chain runs the other way too";
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 4);
}

TEST_F(ChargeTest, DroppedChargesGoBackToTheirPoolOnceTheyHaveGoneOff) {
  // The pool holds two and cannot grow: without returning, the third drop would fail.
  for (int drop = 0; drop < 3; ++drop) {
    GameObject* object = TheObjectPool::Get("LE_C4", Vec3(0.0f, 3.0f + static_cast<float>(drop), 0.0f), Quat(1, 0, 0, 0));
    ASSERT_NE(object, nullptr) << drop;
    C4& charge = Required<C4>(object);
    // As the penetration ball drops one: no entry information, then its own radius.
    charge.Init(LevelEntryInfo{});
    EXPECT_TRUE(charge.bReadyToBlow);
    if (drop == 0) {
      EXPECT_FLOAT_EQ(charge.ExposionRadius, 1.5f) << "without a radius of its own, the template's";
    }
    charge.ExposionRadius = 2.0f;
    charge.Activate(0.1f);
    charge.Activate(0.0f);  // already counting down: ignored
    Advance(0.16);
    EXPECT_EQ(InUse("LE_C4"), 0) << drop;
  }
}

}  // namespace
}  // namespace pigmenta::test
