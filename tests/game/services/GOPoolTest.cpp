// The pool's policies when every object is in use, its queue order and its slots.

#include <gtest/gtest.h>

#include "PoolTestWorld.h"
#include "engine/core/Log.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta::test {
namespace {

using Resize = Pool::ResizePolicy;

class GOPoolTest : public PoolTestWorld {
 protected:
  GameObject* Take(Vec3 at = Vec3(0.0f)) { return TheObjectPool::Get("Fx", at, Quat(1, 0, 0, 0)); }
};

// Slot order plays no part in the queue: c goes back before a, so c comes out first although a has
// the lower slot. The object b stays out throughout, which is why the pool is dry again after two
// takes.
TEST_F(GOPoolTest, LimitHandsOutItsSizeThenNothingUntilOneIsReturnedFirstInFirstOut) {
  MakeManager({{"Fx", "Fx", 3, Resize::LIMIT}});
  GameObject* a = Take();
  GameObject* b = Take();
  GameObject* c = Take();
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a != b && b != c && a != c);
  LogCapture capture;
  EXPECT_EQ(Take(), nullptr);
  EXPECT_TRUE(capture.Lines().empty());  // an exhausted LIMIT pool is not an error

  ExtensionMethods::CustomDestroy(c);
  ExtensionMethods::CustomDestroy(a);
  EXPECT_EQ(Take(), c);
  EXPECT_EQ(Take(), a);
  EXPECT_EQ(Take(), nullptr);
}

// Set-up fills slots 0 and 1, so the third request makes slot 2 and the array grows to 3. Once
// returned, that object is the only one queued and comes straight back. The next request finds the
// queue empty again and makes slot 3.
TEST_F(GOPoolTest, GrowCreatesTheNextSlotAndLengthensTheInUseArray) {
  MakeManager({{"Fx", "Fx", 2, Resize::GROW}});
  Take();
  Take();
  GameObject* third = Take();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Need<PoolObject>(third).PoolID, 2);
  EXPECT_EQ(PoolOf("Fx")->InUseLength(), 3);
  EXPECT_EQ(third->GetTransform().Parent(), &TheObjectPool::I()->GetTransform());

  // A grown object is a full member: it goes back and comes out again like the others.
  ExtensionMethods::CustomDestroy(third);
  EXPECT_EQ(Take(), third);
  EXPECT_EQ(PoolOf("Fx")->InUseLength(), 3);
  EXPECT_EQ(Need<PoolObject>(Take()).PoolID, 3);
  EXPECT_EQ(PoolOf("Fx")->InUseLength(), 4);
}

// The clock gives early an ActivationTime of 1.0 and late 1.0 + 1.5 = 2.5. With both out, the
// third request at 3.0 s takes the larger time, so late is recycled and early keeps slot 0.
TEST_F(GOPoolTest, ReuseTakesBackTheMostRecentlyEnabledObjectAndHandsItOutAtTheNewPlace) {
  MakeManager({{"Fx", "Fx", 2, Resize::REUSE}});
  Advance(1.0);
  GameObject* early = Take();
  Advance(1.5);
  GameObject* late = Take();
  ASSERT_TRUE(early && late);
  EXPECT_NEAR(Need<PoolObject>(early).ActivationTime, 1.0f, 1e-4f);
  EXPECT_NEAR(Need<PoolObject>(late).ActivationTime, 2.5f, 1e-4f);
  Advance(0.5);
  // Set-up also disables each object once, so the hook count is compared with its value here
  // rather than with zero.
  const int disablesBefore = Need<PoolProbe>(late).disables;

  GameObject* again = Take(Vec3(7, 8, 0));
  EXPECT_EQ(again, late);
  EXPECT_EQ(Need<PoolProbe>(late).disables, disablesBefore + 1);  // taken back through its disable hooks
  EXPECT_EQ(late->GetTransform().Position(), Vec3(7, 8, 0));
  EXPECT_NEAR(Need<PoolObject>(late).ActivationTime, 3.0f, 1e-4f);
  EXPECT_TRUE(early->ActiveSelf());
  EXPECT_EQ(PoolOf("Fx")->InUse(0), early->GetComponent<PoolObject>());
}

// No frame has run, so both objects carry ActivationTime 0 and neither qualifies. The -1 in the
// logged error is the slot number when nothing was picked.
TEST_F(GOPoolTest, ReuseTiesGoToTheLowestSlotAndTimeZeroIsNeverPicked) {
  MakeManager({{"Fx", "Fx", 2, Resize::REUSE}});
  GameObject* first = Take();
  GameObject* second = Take();
  {
    LogCapture capture;
    EXPECT_EQ(Take(), nullptr);  // both enabled at 0 s since the scene loaded
    EXPECT_TRUE(capture.Contains("[ERROR] RemoveObjectFromUse:( Fx -1"));
  }
  EXPECT_TRUE(first->ActiveSelf() && second->ActiveSelf());

  // Equal non-zero times are written directly to force a tie, which goes to slot 0.
  Need<PoolObject>(first).ActivationTime = 4.0f;
  Need<PoolObject>(second).ActivationTime = 4.0f;
  EXPECT_EQ(Take(), first);
  EXPECT_TRUE(second->ActiveSelf());
}

// If the second return queued the object again, AvailableCount would be 3 and two callers could be
// given the same object. The two takes must therefore differ and the third must find nothing.
TEST_F(GOPoolTest, ReturningTwiceLeavesTheObjectOnceInTheQueue) {
  MakeManager({{"Fx", "Fx", 2, Resize::LIMIT}});
  GameObject* object = Take();
  LogCapture capture;
  ExtensionMethods::CustomDestroy(object);
  ExtensionMethods::CustomDestroy(object);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(PoolOf("Fx")->AvailableCount(), 2u);
  GameObject* a = Take();
  GameObject* b = Take();
  EXPECT_NE(a, b);
  EXPECT_EQ(Take(), nullptr);
}

TEST_F(GOPoolTest, EmptyPoolsHandOutNothingWhateverTheirPolicy) {
  // Both tags use the Fx template. GROW adds slots only to a pool that started with some, and a
  // negative size behaves like zero.
  MakeManager({{"Zero", "Fx", 0, Resize::GROW}, {"Negative", "Fx", -3, Resize::REUSE}});
  ASSERT_NE(PoolOf("Zero"), nullptr);
  EXPECT_EQ(TheObjectPool::Get("Zero"), nullptr);
  EXPECT_EQ(TheObjectPool::Get("Negative"), nullptr);
  EXPECT_EQ(PoolOf("Zero")->InUseLength(), 0);
}

TEST_F(GOPoolTest, TheInUseArrayNeverShrinks) {
  MakeManager({{"Fx", "Fx", 3, Resize::LIMIT}});
  LogCapture capture;
  // Asking for the present length counts as shrinking too, so 3 and 1 each log the error and the
  // length stays 3.
  PoolOf("Fx")->ResizeObjectsInGameArray(3);
  PoolOf("Fx")->ResizeObjectsInGameArray(1);
  EXPECT_EQ(capture.Count("[ERROR] Unable to shrink Array! You may implement it if you want!"), 2);
  EXPECT_EQ(PoolOf("Fx")->InUseLength(), 3);
}

TEST_F(GOPoolTest, ObjectsAreMadeAtSetUpInactiveTaggedAndNumberedUnderTheManager) {
  TheObjectPool* manager = MakeManager({{"Fx", "Fx", 3, Resize::LIMIT}});
  // The manager's children follow slot order, so the child index can be checked against PoolID.
  const auto& children = manager->GetTransform().Children();
  ASSERT_EQ(children.size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    GameObject& object = children[static_cast<size_t>(slot)]->GetGameObject();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(object.Tag(), "ObjectInPool");
    EXPECT_EQ(Need<PoolObject>(&object).PoolTag, "Fx");
    EXPECT_EQ(Need<PoolObject>(&object).PoolID, slot);
    EXPECT_EQ(object.GetTransform().Position(), Vec3(1, 2, 0));  // the template's pose, kept
    EXPECT_EQ(Need<PoolProbe>(&object).enabledAt.size(), 1u);  // made active, then disabled
  }
}

TEST_F(GOPoolTest, AnObjectDestroyedOutsideThePoolIsDroppedWithAWarning) {
  MakeManager({{"Fx", "Fx", 2, Resize::LIMIT}});
  GameObject* doomed = &TheObjectPool::I()->GetTransform().GetChild(0)->GetGameObject();
  // Slot 0 is destroyed at once while it is still at the head of the queue. The next request has
  // to step over the dead entry, warn, and give out slot 1. A LIMIT pool makes no replacement, so
  // the request after that gets null.
  world.DestroyImmediate(doomed);
  LogCapture capture;
  GameObject* survivor = Take();
  ASSERT_NE(survivor, nullptr);
  EXPECT_EQ(Need<PoolObject>(survivor).PoolID, 1);
  EXPECT_TRUE(capture.Contains("[Warning] Fx pool: an object destroyed outside the pool left it"));
  EXPECT_EQ(Take(), nullptr);
}

}  // namespace
}  // namespace pigmenta::test
