/*
 * Runs AManager through a small component type that counts its Init calls. The first component
 * claims the instance, a second one loses its whole object, a read with no instance creates one,
 * and the end of the world clears it. The tests share that static instance, so each needs the
 * previous world to have cleared it.
 */
#include <gtest/gtest.h>

#include "common/AManager.h"

namespace pigmenta {
namespace {

struct Hub : AManager<Hub> {
  PG_COMPONENT(Hub)
  int inits = 0;
  bool survive = true;

 protected:
  bool DontDOnLoad() const override { return survive; }
  void Init() override { ++inits; }
};

TEST(AManager, FirstBecomesTheInstanceAndADuplicateDestroysItsOwnObject) {
  World world;
  GameObject* first = world.CreateObject("root");
  Hub* hub = first->AddComponent<Hub>();
  EXPECT_TRUE(Hub::Exist());
  EXPECT_EQ(Hub::I(), hub);
  EXPECT_EQ(hub->inits, 1);
  EXPECT_TRUE(first->SurvivesSceneLoad());

  GameObject* second = world.CreateObject("copy");
  second->AddComponent<Hub>();
  // The copy's object is looked up only after a frame has run.
  world.Frame(0.02);
  EXPECT_EQ(world.Find("copy"), nullptr);
  EXPECT_EQ(Hub::I(), hub);  // the duplicate's death leaves the instance in place
}

TEST(AManager, ReadingIWithoutInstanceCreatesABareObjectNamedAfterTheType) {
  World world;
  EXPECT_FALSE(Hub::Exist());
  Hub* made = Hub::I();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject().Name(), "Hub");
  Hub::Destroy(false);
  EXPECT_FALSE(Hub::Exist());  // none at once, even before the object is gone
  world.Frame(0.02);
  EXPECT_EQ(world.Find("Hub"), nullptr);
}

TEST(AManager, InstanceBecomesNoneWhenItsWorldEnds) {
  {
    World world;
    Hub::I();
  }
  EXPECT_FALSE(Hub::Exist());
}

}  // namespace
}  // namespace pigmenta
