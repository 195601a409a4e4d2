/*
 * Checks that a weak reference to a game object or component reads empty once its target is
 * destroyed, whether directly or along with its world. It also covers conversion to a base type
 * and comparison by target.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/Recorder.h"

namespace pigmenta {
namespace {

TEST(Ref, ReadsEmptyAfterDestructionEvenWhenTheSlotIsReused) {
  World world;
  GameObject* first = world.CreateObject("first");
  Ref<GameObject> stale(first);
  Ref<test::Recorder> staleComponent(first->AddComponent<test::Recorder>());
  world.DestroyImmediate(first);
  EXPECT_FALSE(stale);
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_FALSE(staleComponent);

  // New objects take the freed slots; the old handles' generation no longer matches.
  GameObject* second = world.CreateObject("second");
  second->AddComponent<test::Recorder>();
  EXPECT_FALSE(stale);
  EXPECT_FALSE(staleComponent);
  EXPECT_NE(stale.Handle(), second->Handle());
}

TEST(Ref, ConvertsToBaseAndComparesByTarget) {
  World world;
  auto* recorder = world.CreateObject("a")->AddComponent<test::Recorder>();
  Ref<test::Recorder> typed(recorder);
  Ref<Component> base(typed);
  EXPECT_EQ(base.Get(), recorder);
  EXPECT_TRUE(Ref<GameObject>() == Ref<GameObject>(nullptr));
  EXPECT_TRUE(typed == recorder);
}

TEST(Ref, ObjectsDieWithTheirWorld) {
  // Compared as a difference, since other live objects may already be registered.
  const uint32_t before = ObjectRegistry::LiveCount();
  Ref<GameObject> ref;
  {
    World world;
    GameObject* parent = world.CreateObject("p");
    world.CreateObject("c", &parent->GetTransform())->AddComponent<test::Recorder>();
    // The reference outlives the world's scope, and the child and its component must leave the
    // registry too.
    ref = parent;
  }
  EXPECT_FALSE(ref);
  EXPECT_EQ(ObjectRegistry::LiveCount(), before);
}

}  // namespace
}  // namespace pigmenta
