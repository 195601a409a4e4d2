/*
 * Checks what a shell does on its own: how its settings become speed, spin and explosion radius,
 * how long it lives, how it bounces, and the ways it ends. Each test takes a shell from a pool
 * with the settings it needs, usually launches it, advances time and then looks at the body, the
 * pools and a count of destroy events. An explosion shows up as a damage area or effect in use, so
 * an end without one is told apart by those pools staying empty while the count still rises.
 */
#include "level/shells/Shell.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>

#include "ShellTestWorld.h"
#include "common/Constants.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "level/shells/ShellDestroyTrigger.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta::test {
namespace {

class ShellTest : public ShellTestWorld {
 protected:
  ShellTest() { MakePools(); }
  // A shell of the given kind taken from its pool at `at`, with settings `vals`.
  Shell* Take(std::vector<float> vals, Vec3 at = Vec3(0.0f)) {
    GameObject* object = TheObjectPool::Get(Constants::ShellUIDs::PenetrationBall, at, Quat(1, 0, 0, 0));
    Shell* shell = object ? object->GetComponent<Shell>() : nullptr;
    if (shell) {
      // The settings go in before OnBeginPlay, so that call already finds the values under test.
      shell->SInfo = ShellInfo{shell->UID, std::move(vals)};
      shell->OnBeginPlay();
      // The pooled shells outlive this fixture's own members (the world goes last), so the
      // count lives apart from the fixture.
      shell->OnShellDestroyEvent.AddOwned(shell, [count = destroyCount](Shell*) { ++*count; });
    }
    return shell;
  }
  std::shared_ptr<int> destroyCount = std::make_shared<int>(0);
};

TEST_F(ShellTest, SpeedAndSpinComeFromTheSettings) {
  struct Case {
    std::vector<float> vals;
    float fraction;
    float speed;
    float spin;
  };
  const Case cases[] = {
      {{12.0f}, 0.5f, 10.0f, 0.0f},           // one value: 20 x fraction, no spin
      {{12.0f, 90.0f, 1.5f}, 0.5f, 6.0f, 90.0f},
      {{8.0f, -45.0f}, 1.0f, 8.0f, -45.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Shell* shell = Take(c.vals);
    ASSERT_NE(shell, nullptr);
    // The direction has length 1, so the body's speed can be compared with the expected one
    // directly.
    shell->Launch({0.6f, 0.8f}, c.fraction);
    Advance(0.5);
    const Vec2 velocity = Required<Rigidbody2D>(&shell->GetGameObject()).Velocity;
    EXPECT_NEAR(glm::length(velocity), c.speed, 1e-3f);
    EXPECT_NEAR(shell->ScalarVelocity, c.speed, 1e-4f);
    // Compares angles modulo a full turn: a spin of -45 gives -22.5 degrees after 0.5 s, which may
    // be reported as 337.5, and remainder brings that difference to 0.
    EXPECT_NEAR(std::remainder(shell->GetTransform().LocalEulerAngles().z - c.spin * 0.5f, 360.0f), 0.0f, 0.5f);
    // Ends this flight before the next case takes its shell.
    shell->StopAllRoutines();
    ExtensionMethods::CustomDestroy(&shell->GetGameObject());
  }
}

// No time passes between the two explosions, so the first area is still in use and the second is
// found at index 1.
TEST_F(ShellTest, TheExplosionAreaTakesTheRadiusOfTheThirdValue) {
  Shell* shell = Take({12.0f, 90.0f, 1.5f});
  shell->Damage();
  ASSERT_EQ(InUse("GO_Damage"), 1);
  ASSERT_EQ(InUse("VFX_ColdExplosion"), 1);
  GameObject* area = TheObjectPool::I()->FindPool("GO_Damage")->InUse(0) ? &TheObjectPool::I()->FindPool("GO_Damage")->InUse(0)->GetGameObject() : nullptr;
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->GetComponent<CircleCollider2D>()->Radius, 1.5f);
  // Without a third value the area keeps its template radius.
  Shell* plain = Take({12.0f, 90.0f});
  plain->Damage();
  ASSERT_EQ(InUse("GO_Damage"), 2);
  EXPECT_EQ(TheObjectPool::I()->FindPool("GO_Damage")->InUse(1)->GetGameObject().GetComponent<CircleCollider2D>()->Radius,
            0.7f);
}

TEST_F(ShellTest, WithoutAGameRootTheShellExplodesAfterTenSeconds) {
  Shell* shell = Take({12.0f});
  // One setting and a fraction of 0.01 give 20 x 0.01 = 0.2 units a second, so the shell drifts
  // only about 2 units before its time is up.
  shell->Launch({0, 1}, 0.01f);
  Advance(9.9);
  EXPECT_TRUE(shell->GetGameObject().ActiveSelf());
  EXPECT_EQ(InUse("GO_Damage"), 0);
  Advance(0.2);
  EXPECT_FALSE(shell->GetGameObject().ActiveSelf());
  EXPECT_EQ(InUse("GO_Damage"), 1);
  EXPECT_EQ(*destroyCount, 1);
  EXPECT_EQ(shell->ScalarVelocity, 0.0f);
}

// The 11 s waited after the return outlast both the 1 s set here and the ten seconds a shell gets
// by default, so a timer left running from either would show as an explosion. The count of 1 shows
// that an early return still reports the shell's end.
TEST_F(ShellTest, AShellReturnedEarlyNeverExplodes) {
  Shell* shell = Take({12.0f});
  shell->Launch({0, 1}, 0.01f);
  shell->SetLifetime(1.0f);
  Advance(0.5);
  ExtensionMethods::CustomDestroy(&shell->GetGameObject());
  EXPECT_EQ(*destroyCount, 1);
  Advance(11.0);
  EXPECT_EQ(InUse("GO_Damage"), 0);
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 0);
}

// The inner faces of the walls are at y = -2.5 and 2.5, and at 5 units a second the shell bounces
// several times before the first turn. Full bounciness keeps its speed at 5, so the turn may
// change only the direction.
TEST_F(ShellTest, AVerticalBounceTurnsSlightlySidewaysEveryThreeSeconds) {
  for (float y : {-3.0f, 3.0f}) {
    GameObject* wall = world.CreateObject("Wall");
    wall->GetTransform().SetPosition({0, y, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    wall->GetComponent<BoxCollider2D>()->SetBounciness(1.0f);
  }
  Shell* shell = Take({5.0f, 0.0f});
  shell->Launch({0, 1}, 1.0f);
  Advance(2.9);
  const Rigidbody2D& body = Required<Rigidbody2D>(&shell->GetGameObject());
  EXPECT_NEAR(body.Velocity.x, 0.0f, 1e-4f);
  Advance(0.2);
  const Vec2 v = body.Velocity;
  // A sideways part of 0.3 out of 5 is a turn of about 3.4 degrees, the least that passes; the
  // sign is left open.
  EXPECT_GT(std::fabs(v.x), 0.3f);
  EXPECT_NEAR(glm::length(v), 5.0f, 1e-3f);
}

// The area's upper edge is at y = -2.5, and with a single setting the shell flies at 20 units a
// second, so it arrives in about an eighth of a second, long before its lifetime could end it.
TEST_F(ShellTest, AShellDestroyAreaTakesTheShellWithoutAnExplosion) {
  GameObject* area = world.CreateObject("ShellDestroyArea");
  area->SetLayer(Constants::Layers::LevelBounds);
  area->GetTransform().SetPosition({0, -3, 0});
  auto* box = area->AddComponent<BoxCollider2D>();
  box->SetSize({10, 1});
  box->SetIsTrigger(true);
  area->AddComponent<ShellDestroyTrigger>();
  Shell* shell = Take({10.0f});
  shell->Launch({0, -1}, 1.0f);
  Advance(0.5);
  EXPECT_FALSE(shell->GetGameObject().ActiveSelf());
  EXPECT_EQ(*destroyCount, 1);
  EXPECT_EQ(InUse("GO_Damage"), 0);
  EXPECT_EQ(InUse("VFX_ColdExplosion"), 0);
}

}  // namespace
}  // namespace pigmenta::test
