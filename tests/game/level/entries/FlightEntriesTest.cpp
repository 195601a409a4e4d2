// The entries a shell flies into: glue stops it, a portal pair sends it on from the partner
// (once, not straight back), a bounce bar turns it back.
#include <gtest/gtest.h>

#include "EntriesTestWorld.h"
#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/entries/BounceBar.h"
#include "level/entries/Glue.h"
#include "level/entries/Portal.h"

namespace pigmenta::test {
namespace {

class FlightEntriesTest : public EntriesTestWorld {
 protected:
  void SetUp() override { MakeEntryPools(); }
  // A missing body is recorded as a failure as well as returning zero; the zero alone would pass
  // the check that glue has stopped the shell.
  static Vec2 VelocityOf(const Shell* shell) {
    const Rigidbody2D* body = shell->RBody.Get();
    if (!body) ADD_FAILURE() << "a shell without its body";
    return body ? body->Velocity : Vec2(0.0f);
  }
  static Vec2 PositionOf(const Shell* shell) {
    const Vec3 p = shell->GetTransform().Position();
    return {p.x, p.y};
  }
};

// The first check shows the shell stuck within 0.4 s of launch. At 1.4 s its 1.5 s can't be over
// yet, and at 2.0 s they must be, since they end by 1.9 s at the latest.
TEST_F(FlightEntriesTest, GlueStopsAShellAtOnceAndEndsItsFlightLater) {
  Place<Glue>({0.0f, 3.0f}, {3.0f, 0.5f}, LevelEntryInfo{.Type = EntryType::Glue});
  StartRun();
  Shell* shell = Fire({0.0f, 0.0f}, {0.0f, 1.0f}, 0.5f);
  Advance(0.4);
  EXPECT_NEAR(glm::length(VelocityOf(shell)), 0.0f, 1e-3f);
  const Vec2 stuck = PositionOf(shell);
  EXPECT_NEAR(stuck.y, 3.0f, 0.6f) << "caught in the glue";
  Advance(1.0);
  EXPECT_TRUE(shell->GetGameObject().ActiveInHierarchy());
  EXPECT_NEAR(glm::length(PositionOf(shell) - stuck), 0.0f, 1e-3f);
  Advance(0.6);
  EXPECT_FALSE(shell->GetGameObject().ActiveInHierarchy()) << "its flight ends 1.5 s after it stuck";
}

TEST_F(FlightEntriesTest, APortalSendsAShellOnFromItsPartnerOnce) {
  // The entry gate faces up at the bottom; its partner, up on the right, faces left.
  Portal* in = Place<Portal>({0.0f, 2.0f}, {1.0f, 1.0f}, LevelEntryInfo{.Type = EntryType::Portal, .ConnectionIndex = 1});
  // The indices follow the order of placing: 1 names this portal and 0 the first. Turned by 90
  // degrees, its up axis (0, 1) becomes (-1, 0), which is the direction the shell must leave in.
  Portal* out = Place<Portal>({5.0f, 6.0f}, {1.0f, 1.0f}, LevelEntryInfo{.Type = EntryType::Portal, .ConnectionIndex = 0}, 90.0f);
  StartRun();
  ASSERT_EQ(in->GetPair(), out);
  ASSERT_EQ(out->GetPair(), in);
  Shell* shell = Fire({0.0f, 0.0f}, {0.0f, 1.0f}, 0.5f);
  // Read before time advances, as the launch speed to compare with after the jump.
  const float speed = glm::length(VelocityOf(shell));
  Advance(0.3);
  const Vec2 velocity = VelocityOf(shell);
  EXPECT_NEAR(glm::length(velocity), speed, 1e-2f) << "the speed carries over";
  EXPECT_NEAR(velocity.x / speed, -1.0f, 1e-3f) << "straight in, straight out along the partner's axis";
  EXPECT_LT(PositionOf(shell).x, 5.0f);
  EXPECT_NEAR(PositionOf(shell).y, 6.0f, 1e-3f) << "no sideways offset carries over";
  EXPECT_FALSE(out->OutPortal) << "the partner let the arriving shell pass once";
  EXPECT_FALSE(in->CanTravel(shell)) << "refused again within 0.25 s";
  EXPECT_FALSE(out->CanTravel(shell));
  // The jump happened somewhere in the first 0.3 s, so another 0.3 s outlasts the 0.25 s refusal
  // whenever it was.
  Advance(0.3);
  EXPECT_TRUE(in->CanTravel(shell));
}

TEST_F(FlightEntriesTest, APortalWithoutAPartnerNeverMovesAShell) {
  Portal* lone = Place<Portal>({0.0f, 2.0f}, {1.0f, 1.0f}, LevelEntryInfo{.Type = EntryType::Portal});
  StartRun();
  // Capturing starts after the run has begun, so the error found below was logged during the
  // flight and not while the entries were set up.
  LogCapture log;
  Shell* shell = Fire({0.0f, 0.0f}, {0.0f, 1.0f}, 0.5f);
  Advance(0.3);
  // The portal is centred at y = 2 and 1 high, so 2.5 is its upper edge and the shell has left it
  // behind.
  EXPECT_GT(PositionOf(shell).y, 2.5f) << "straight through";
  EXPECT_NEAR(PositionOf(shell).x, 0.0f, 1e-3f);
  EXPECT_TRUE(log.Contains("[ERROR] LE_Portal Unable to find Pair for the Portal!"));
  // Without a partner the portal answers with its own position, whatever point it is given.
  EXPECT_EQ(lone->GetNewPosition(Vec3(0.3f, 2.5f, 0.0f)), lone->GetTransform().Position());
}

TEST_F(FlightEntriesTest, ABounceBarTurnsAShellBack) {
  auto* bar = Place<BounceBar>({0.0f, 3.0f}, {4.0f, 0.35f}, LevelEntryInfo{.Type = EntryType::BounceBar});
  StartRun();
  EXPECT_EQ(bar->GetGameObject().Layer(), Constants::Layers::LevelBounds);
  Shell* shell = Fire({0.0f, 0.0f}, {0.0f, 1.0f}, 0.5f);
  const float speed = glm::length(VelocityOf(shell));
  Advance(0.5);
  // The shell set off upwards, so a velocity below minus nine tenths of its launch speed means it
  // turned round and kept nearly all of its speed.
  EXPECT_LT(VelocityOf(shell).y, -0.9f * speed);
  EXPECT_LT(PositionOf(shell).y, 3.0f);
}

}  // namespace
}  // namespace pigmenta::test
