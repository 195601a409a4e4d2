// The bomb and the steel ball burst at their first contact with a piece of the picture.
#include <gtest/gtest.h>

#include "ShellTestWorld.h"
#include "common/Constants.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "level/shells/Shell.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta::test {
namespace {

// Only the steel ball's template is added here; the bomb comes with the base fixture.
class ImpactShellsTest : public ShellTestWorld {
 protected:
  ImpactShellsTest() : ShellTestWorld({{"Shell_SteelBall", ShellTemplate("Shell_SteelBall", "SteelBall")}}, {}) {
    MakePools();
  }
  GameObject* Box(Vec2 at, Vec2 size, int layer, bool trigger) {
    GameObject* object = world.CreateObject("Box");
    object->SetLayer(layer);
    object->GetTransform().SetPosition(Vec3(at, 0.0f));
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
  }
  // Flies along +x at 10 units a second without spin, with an explosion radius of 1.2. Returns
  // null when the pool gives no shell, which the caller has to assert on.
  Shell* Launch(std::string_view uid) {
    GameObject* object = TheObjectPool::Get(uid, Vec3(0.0f), Quat(1, 0, 0, 0));
    Shell* shell = object ? object->GetComponent<Shell>() : nullptr;
    if (shell) {
      shell->SInfo = ShellInfo{shell->UID, {10.0f, 0.0f, 1.2f}};
      shell->Launch({1.0f, 0.0f}, 1.0f);
    }
    return shell;
  }
};

// The pieces span x = 2.5 to 3.5 and 2.6 to 3.6, so their near edges are only 0.1 apart, a
// hundredth of a second at the shell's speed. A shell that answered both contacts would leave two
// effects.
TEST_F(ImpactShellsTest, TwoPiecesInOneStepExplodeTheShellOnce) {
  // Two overlapping pieces reach the shell in the same physics step.
  Box({3.0f, 0.0f}, {1.0f, 1.0f}, Constants::Layers::PolyPiece, true);
  Box({3.1f, 0.0f}, {1.0f, 1.0f}, Constants::Layers::PolyPiece, true);
  struct Case {
    const char* uid;
    const char* effect;
  };
  for (const Case& c : {Case{"Shell_Bomb", "VFX_HotExplosion"}, Case{"Shell_SteelBall", "VFX_ColdExplosion"}}) {
    SCOPED_TRACE(c.uid);
    // Effects may outlast the shell that made them, so each case counts only what it adds.
    const int effectsBefore = InUse(c.effect);
    Shell* shell = Launch(c.uid);
    ASSERT_NE(shell, nullptr);
    Advance(0.4);
    EXPECT_FALSE(shell->GetGameObject().ActiveSelf());
    EXPECT_EQ(InUse(c.uid), 0);
    EXPECT_EQ(InUse(c.effect) - effectsBefore, 1);
  }
}

// The wall is solid and its near face is at x = 1.75, which the shell reaches in under 0.2 s. The
// shell must stay in play afterwards, with no explosion of either kind.
TEST_F(ImpactShellsTest, AWallOnlyPlaysTheContactEffect) {
  Box({2.0f, 0.0f}, {0.5f, 6.0f}, Constants::Layers::LevelBounds, false);
  for (const char* uid : {"Shell_Bomb", "Shell_SteelBall"}) {
    SCOPED_TRACE(uid);
    const int contacts = InUse("VFX_Contact");
    Shell* shell = Launch(uid);
    ASSERT_NE(shell, nullptr);
    Advance(0.4);
    EXPECT_TRUE(shell->GetGameObject().ActiveSelf());
    // Only a rise is asked for, since a shell may touch the wall more than once.
    EXPECT_GT(InUse("VFX_Contact"), contacts);
    EXPECT_EQ(InUse("VFX_HotExplosion") + InUse("VFX_ColdExplosion"), 0);
    // Sends the shell back before the next one is launched, so the two never fly together.
    ExtensionMethods::CustomDestroy(&shell->GetGameObject());
  }
}

}  // namespace
}  // namespace pigmenta::test
