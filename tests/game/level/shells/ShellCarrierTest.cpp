// The fan and the rockets carriers: what they carry, how the fan lets its shells go, and when
// each carrier goes back to its pool.
#include <gtest/gtest.h>

#include <memory>

#include "ShellTestWorld.h"
#include "engine/scene/GameObject.h"
#include "level/shells/ShellFan.h"
#include "level/shells/ShellRockets.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta::test {
namespace {

class ShellCarrierTest : public ShellTestWorld {
 protected:
  ShellCarrierTest()
      : ShellTestWorld({{"Shell_Fan", ShellTemplate("Shell_Fan", "ShellFan",
                                                    R"("ShellTags": ["A", "B"], "LaunchPosition": {"ref": 5})",
                                                    R"([{"name": "LaunchPosition", "id": 5}])")},
                        {"Shell_Rockets", ShellTemplate("Shell_Rockets", "ShellRockets", R"("ShellTags": ["Shell_Rocket"])")},
                        {"Shell_Rocket", ShellTemplate("Shell_Rocket", "Rocket")}},
                       {{"A", ShellTemplate("A", "Shell")}, {"B", ShellTemplate("B", "Shell")}}) {
    MakePools();
  }
  /// A carrier taken from its pool and loaded, as the catapult does; its ends are counted.
  template <typename T>
  T* Charge(std::string_view uid) {
    GameObject* object = TheObjectPool::Get(uid, Vec3(0.0f), Quat(1, 0, 0, 0));
    T* carrier = object ? object->GetComponent<T>() : nullptr;
    if (!carrier) return nullptr;
    carrier->OnShellDestroyEvent.AddOwned(carrier, [count = ends](Shell*) { ++*count; });
    carrier->OnCharge();
    return carrier;
  }
  int Flying(const ShellCarrier& carrier) {
    int count = 0;
    for (const Ref<Shell>& ref : carrier.CurrentShells) {
      const Shell* shell = ref.Get();
      count += shell && shell->ScalarVelocity > 0.0f ? 1 : 0;
    }
    return count;
  }
  std::shared_ptr<int> ends = std::make_shared<int>(0);
};

TEST_F(ShellCarrierTest, AFanCarriesItsTagsInTurnAndLetsThemGoATenthOfASecondApart) {
  ShellFan* fan = Charge<ShellFan>("Shell_Fan");
  ASSERT_NE(fan, nullptr);
  ASSERT_EQ(fan->CurrentShells.size(), 7u);
  const char* expected[] = {"A", "B", "A", "B", "A", "B", "A"};
  for (size_t i = 0; i < 7; ++i) {
    const Shell* shell = fan->CurrentShells[i].Get();
    ASSERT_NE(shell, nullptr) << i;
    EXPECT_EQ(shell->UID, expected[i]) << i;
  }
  EXPECT_EQ(fan->ActiveShells, 7);

  fan->Launch({0.0f, 1.0f}, 1.0f);
  EXPECT_EQ(Flying(*fan), 1);
  Advance(0.05);
  for (int launched = 1; launched <= 7; ++launched) {
    EXPECT_EQ(Flying(*fan), launched) << "at " << (launched - 1) * 0.1 + 0.05 << " s";
    Advance(0.1);
  }
  // All leave along the same line at the same speed.
  for (const Ref<Shell>& ref : fan->CurrentShells) {
    const Shell* shell = ref.Get();
    ASSERT_TRUE(shell);
    EXPECT_NEAR(shell ? shell->ScalarVelocity : 0.0f, 20.0f, 1e-3f);
  }

  // The fan stays in play until the seventh shell has ended.
  const std::vector<Ref<Shell>> shells = fan->CurrentShells;
  for (size_t i = 0; i < shells.size(); ++i) {
    EXPECT_TRUE(fan->GetGameObject().ActiveSelf()) << i;
    Shell* shell = shells[i].Get();
    ASSERT_NE(shell, nullptr) << i;
    ExtensionMethods::CustomDestroy(&shell->GetGameObject());
  }
  EXPECT_FALSE(fan->GetGameObject().ActiveSelf());
  EXPECT_EQ(*ends, 1);
  EXPECT_EQ(InUse("A") + InUse("B"), 0);
}

TEST_F(ShellCarrierTest, AFanSwappedOffTheCatapultReturnsEveryCarriedShell) {
  ShellFan* fan = Charge<ShellFan>("Shell_Fan");
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(InUse("A") + InUse("B"), 7);
  ExtensionMethods::CustomDestroy(&fan->GetGameObject());
  EXPECT_EQ(InUse("A") + InUse("B"), 0);
  EXPECT_EQ(*ends, 1);
  EXPECT_TRUE(fan->CurrentShells.empty());
  EXPECT_EQ(fan->ActiveShells, 0);

  // Loaded again, it carries a fresh set.
  fan = Charge<ShellFan>("Shell_Fan");
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(InUse("A") + InUse("B"), 7);
}

TEST_F(ShellCarrierTest, ACarrierLaunchedWithNothingToCarryReturnsItself) {
  // No picture gives the rockets carrier no path; a fan without shells sends nothing.
  ShellRockets* rockets = Charge<ShellRockets>("Shell_Rockets");
  ASSERT_NE(rockets, nullptr);
  EXPECT_TRUE(rockets->CurrentShells.empty());
  rockets->Launch({0.0f, 1.0f}, 1.0f);
  EXPECT_FALSE(rockets->GetGameObject().ActiveSelf());

  ShellFan* fan = Charge<ShellFan>("Shell_Fan");
  ASSERT_NE(fan, nullptr);
  fan->Amount = 0;
  fan->OnCharge();
  EXPECT_EQ(InUse("A") + InUse("B"), 0);
  fan->Launch({0.0f, 1.0f}, 1.0f);
  Advance(0.05);
  EXPECT_FALSE(fan->GetGameObject().ActiveSelf());
  EXPECT_EQ(*ends, 2);
}

}  // namespace
}  // namespace pigmenta::test
