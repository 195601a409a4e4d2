/*
 * Drives a catapult through its queue of waiting shells: loading, launching, adding, swapping,
 * clearing, and the show and hide timelines. The fixture makes the pools, wires a touch input by
 * hand and records the catapult's update events, so a case calls the catapult directly and then
 * reads the loaded shell, the Shells queue and the recorded updates. Queue entries pair a kind
 * with a count, and the shell already loaded is not part of that count. Cases that need a
 * particular queue load one shell first and then overwrite Shells.
 */
#include "level/catapult/Catapult.h"

#include <gtest/gtest.h>

#include <vector>

#include "../shells/ShellTestWorld.h"
#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta::test {
namespace {

const std::string kBomb(Constants::ShellUIDs::Bomb);
const std::string kFan(Constants::ShellUIDs::Fan);
const std::string kRocket(Constants::ShellUIDs::Rocket);

// Keeps three of the five event arguments; the list of shells in flight and the object are dropped
// by the lambda that fills this.
struct Update {
  bool shootMade;
  bool onLaunch;
  std::vector<StrInt> waiting;
};

class CatapultTest : public ShellTestWorld {
 protected:
  CatapultTest() {
    MakePools();
    GameObject* object = world.CreateObject("Catapult");
    object->GetTransform().SetPosition({0, -4, 0});
    catapult = object->AddComponent<Catapult>();
    input = world.CreateObject("TouchInput", &object->GetTransform())->AddComponent<TouchLaunch>();
    catapult->TLObject = input;
    catapult->OnCatapultUpdateEvent.AddOwned(
        catapult, [this](bool shot, bool launch, const std::vector<StrInt>& waiting, const std::vector<Ref<Shell>>&,
                         GameObject*) { updates.push_back({shot, launch, waiting}); });
  }
  // Skips the touch input and fires straight up, at full power unless a test asks for less.
  void Launch(float speed = 1.0f) { catapult->OnLaunch({0, 1}, speed); }

  Catapult* catapult = nullptr;
  TouchLaunch* input = nullptr;
  std::vector<Update> updates;
};

using Queue = std::vector<StrInt>;

TEST_F(CatapultTest, ShellsLoadInQueueOrderUntilTheCatapultRunsDry) {
  // One Bomb is taken out to be loaded, so {Bomb 2, Fan 1} leaves {Bomb 1, Fan 1} waiting. The
  // call itself sends no update.
  catapult->SetShells({{kBomb, 2}, {kFan, 1}});
  EXPECT_EQ(catapult->LoadedShellUID, kBomb);
  EXPECT_EQ(catapult->Shells, (Queue{{kBomb, 1}, {kFan, 1}}));
  EXPECT_TRUE(updates.empty());
  Launch();
  EXPECT_EQ(catapult->LoadedShellUID, kBomb);
  EXPECT_EQ(catapult->Shells, (Queue{{kFan, 1}}));
  Launch();
  // The Bomb entry left the queue when its count reached zero, and now the Fan entry has done the
  // same.
  EXPECT_EQ(catapult->LoadedShellUID, kFan);
  EXPECT_TRUE(catapult->Shells.empty());
  Launch();
  EXPECT_EQ(catapult->GetLoadedShell(), nullptr);
  // With nothing left to load, the input is switched off so that no further aim can start.
  EXPECT_FALSE(input->Enabled());
  // No time passes between the launches, so the three shells are still in flight.
  EXPECT_EQ(catapult->ActiveShells.size(), 3u);
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_TRUE(updates.back().shootMade && updates.back().onLaunch);
}

TEST_F(CatapultTest, AWeakReleaseLaunchesNothing) {
  catapult->SetShells({{kBomb, 1}});
  GameObject* loaded = catapult->GetLoadedShell();
  // A release this weak still sends one update, with onLaunch true and shootMade false, and the
  // same object stays loaded.
  Launch(0.29f);
  EXPECT_EQ(catapult->GetLoadedShell(), loaded);
  EXPECT_TRUE(catapult->ActiveShells.empty());
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FALSE(updates[0].shootMade);
  EXPECT_TRUE(updates[0].onLaunch);
}

TEST_F(CatapultTest, AddingMergesWithTheLastEntryOnly) {
  struct Case {
    Queue before;
    StrInt added;
    Queue after;
  };
  // In the first case the last entry is a Bomb, so 1 + 3 = 4. In the second the last is a Fan, so
  // the Bombs form a new entry although one stands earlier; merging there would change the firing
  // order.
  const Case cases[] = {
      {{{kFan, 1}, {kBomb, 1}}, {kBomb, 3}, {{kFan, 1}, {kBomb, 4}}},
      {{{kBomb, 1}, {kFan, 1}}, {kBomb, 3}, {{kBomb, 1}, {kFan, 1}, {kBomb, 3}}},
  };
  for (const Case& c : cases) {
    // A shell must be loaded before the queue is replaced: an empty catapult would load from the
    // added shells at once and the counts would be one short.
    catapult->SetShells({{kRocket, 1}});
    catapult->Shells = c.before;
    catapult->AddShell(c.added);
    EXPECT_EQ(catapult->Shells, c.after);
  }
}

TEST_F(CatapultTest, AddingToAnEmptyCatapultLoadsAndReports) {
  catapult->AddShell({kFan, 2});
  EXPECT_EQ(catapult->LoadedShellUID, kFan);
  EXPECT_EQ(catapult->Shells, (Queue{{kFan, 1}}));
  EXPECT_TRUE(input->Enabled());
  ASSERT_EQ(updates.size(), 1u);
  // Both flags are false because the update comes from a refill and not from a release.
  EXPECT_FALSE(updates[0].shootMade || updates[0].onLaunch);
}

TEST_F(CatapultTest, InvalidShellsAreRefused) {
  LogCapture log;
  for (const StrInt& bad : {StrInt{kBomb, 0}, StrInt{kBomb, -2}, StrInt{"", 3}}) catapult->AddShell(bad);
  // Each refused pair logs one line, and neither the queue nor the listeners notice it.
  EXPECT_EQ(log.Count("Catapult Trying to add Invalid Shells"), 3);
  EXPECT_TRUE(catapult->Shells.empty());
  EXPECT_TRUE(updates.empty());
}

TEST_F(CatapultTest, PickingAWaitingShellSwapsItWithTheLoadedOne) {
  struct Case {
    Queue waiting;
    int picked;
    std::string loaded;
    Queue after;
  };
  // A Bomb is loaded each time. Picking the single Rocket uses up its entry and puts the Bomb at
  // the end. Picking a Fan leaves 2 - 1 = 1, and the Bomb joins the last entry, 1 + 1 = 2. Picking
  // the loaded kind keeps the counts and brings its entry to the front.
  const Case cases[] = {
      {{{kFan, 2}, {kRocket, 1}}, 1, kRocket, {{kFan, 2}, {kBomb, 1}}},
      {{{kFan, 2}, {kBomb, 1}}, 0, kFan, {{kFan, 1}, {kBomb, 2}}},
      {{{kFan, 1}, {kBomb, 2}}, 1, kBomb, {{kBomb, 2}, {kFan, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked);
    catapult->SetShells({{kBomb, 1}});
    catapult->Shells = c.waiting;
    catapult->RearrangeShellsOrder(nullptr, c.picked);
    EXPECT_EQ(catapult->LoadedShellUID, c.loaded);
    ASSERT_NE(catapult->GetLoadedShell(), nullptr);
    EXPECT_EQ(catapult->GetLoadedShell()->Name(), c.loaded);
    EXPECT_EQ(catapult->Shells, c.after);
  }
  // Only one object per kind is out: the swapped ones went back to their pools.
  EXPECT_LE(InUse(kBomb), 1);
}

TEST_F(CatapultTest, APickOutsideTheListIsAnError) {
  catapult->SetShells({{kBomb, 2}});
  LogCapture log;
  // One Bomb is loaded and one entry waits, so index 1 is just past the end and -1 just before the
  // start.
  catapult->RearrangeShellsOrder(nullptr, 1);
  catapult->RearrangeShellsOrder(nullptr, -1);
  EXPECT_EQ(log.Count("Rearranging Error!"), 2);
  EXPECT_EQ(catapult->Shells, (Queue{{kBomb, 1}}));
}

TEST_F(CatapultTest, AShellInFlightLeavesTheActiveListWhenItEnds) {
  catapult->SetShells({{kBomb, 2}});
  Launch();
  ASSERT_EQ(catapult->ActiveShells.size(), 1u);
  Shell* flying = catapult->ActiveShells[0].Get();
  // Drops the update of the launch, so that the single one counted below belongs to the end of the
  // flight.
  updates.clear();
  ExtensionMethods::CustomDestroy(&flying->GetGameObject());
  EXPECT_TRUE(catapult->ActiveShells.empty());
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FALSE(updates[0].shootMade || updates[0].onLaunch);
}

TEST_F(CatapultTest, AKindThePoolCannotGiveIsSkipped) {
  for (int i = 0; i < 4; ++i) TheObjectPool::Get(kFan);  // the Fan pool is now empty
  catapult->SetShells({{kFan, 1}, {kBomb, 1}});
  EXPECT_EQ(catapult->LoadedShellUID, kBomb);
  EXPECT_TRUE(catapult->Shells.empty());
  // Fan is the only kind offered and its pool is empty, so the Bomb loaded before is gone and
  // nothing replaces it.
  catapult->SetShells({{kFan, 2}});
  EXPECT_EQ(catapult->GetLoadedShell(), nullptr);
  EXPECT_TRUE(catapult->LoadedShellUID.empty());
  EXPECT_FALSE(input->Enabled());
}

TEST_F(CatapultTest, ClearingTheFieldForgetsTheLoadedShell) {
  catapult->SetShells({{kBomb, 3}});
  Launch();
  catapult->DestroyActiveShells();
  EXPECT_TRUE(catapult->ActiveShells.empty());
  EXPECT_EQ(catapult->GetLoadedShell(), nullptr);
  // One Bomb was flying and another loaded; both objects are back in the pool, while the third
  // existed only as a count.
  EXPECT_EQ(InUse(kBomb), 0);
}

TEST_F(CatapultTest, ShowRevealsAndEnablesInputAfterItsTimeline) {
  catapult->SetShells({{kBomb, 1}});
  // Switched off by hand, so that the input can only be on later because Show enabled it.
  input->SetEnabled(false);
  catapult->Show();
  // Both updates come from Show before any time passes, as SetShells sends none.
  EXPECT_EQ(updates.size(), 2u);
  Advance(1.4);
  EXPECT_FALSE(input->Enabled());
  // The checks on either side place the end of the timeline between 1.4 and 1.6 seconds.
  Advance(0.2);
  EXPECT_TRUE(input->Enabled());
  EXPECT_NEAR(catapult->GetTransform().LocalScale().x, 1.0f, 1e-4f);
  GameObject* loaded = catapult->GetLoadedShell();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NEAR(loaded->GetTransform().LocalScale().x, 0.5f, 1e-4f);
}

TEST_F(CatapultTest, HideScalesOutAndDeactivatesOnlyAnActiveCatapult) {
  catapult->SetShells({{kBomb, 1}});
  catapult->Hide();
  EXPECT_FALSE(input->Enabled());
  Advance(0.9);
  EXPECT_FALSE(catapult->GetGameObject().ActiveSelf());
  catapult->Hide();  // already hidden: nothing happens
  EXPECT_FALSE(catapult->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace pigmenta::test
