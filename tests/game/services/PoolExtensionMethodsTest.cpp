// CustomActivate and CustomDestroy on pooled and plain objects.

#include "services/PoolExtensionMethods.h"

#include <gtest/gtest.h>

#include "PoolTestWorld.h"
#include "engine/core/Log.h"

namespace pigmenta::test {
namespace {

using Resize = Pool::ResizePolicy;

class ExtensionMethodsTest : public PoolTestWorld {};

TEST_F(ExtensionMethodsTest, CustomDestroyDestroysAPlainObjectAtTheEndOfTheFrame) {
  GameObject* object = world.CreateObject("Plain");
  // The Ref turns false when its object is destroyed. The raw pointer must not be used after the
  // frame, so the last check goes through the Ref.
  const Ref<GameObject> plain = object;
  ExtensionMethods::CustomDestroy(object);
  EXPECT_TRUE(plain);  // present until the frame ends
  EXPECT_TRUE(object->IsDestroyQueued());
  world.Frame(0.02);
  EXPECT_FALSE(plain);
}

// Returning moves the object from Level back under the manager without changing its world
// position. The frame afterwards shows that the return took the place of destruction: nothing is
// queued, and the object is available.
TEST_F(ExtensionMethodsTest, CustomDestroyReturnsAPooledObjectUnderTheManager) {
  TheObjectPool* manager = MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  GameObject* level = world.CreateObject("Level");
  GameObject* object = TheObjectPool::Get("Fx", Vec3(3, 3, 0), Quat(1, 0, 0, 0));
  object->GetTransform().SetParent(&level->GetTransform());
  ExtensionMethods::CustomDestroy(object);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(object->GetTransform().Parent(), &manager->GetTransform());
  EXPECT_EQ(object->GetTransform().Position(), Vec3(3, 3, 0));
  world.Frame(0.02);
  EXPECT_FALSE(object->IsDestroyQueued());
  EXPECT_EQ(PoolOf("Fx")->AvailableCount(), 1u);
}

TEST_F(ExtensionMethodsTest, ATaggedObjectWithoutPoolObjectIsLeftAloneOrReported) {
  GameObject* fake = world.CreateObject("Fake");
  // The tag alone is enough to keep CustomDestroy from destroying the object. Without a PoolObject
  // there is no pool to return it to, so that call does nothing and logs nothing, whereas
  // CustomActivate logs an error and leaves the object active.
  fake->SetTag("ObjectInPool");
  LogCapture capture;
  ExtensionMethods::CustomDestroy(fake);
  world.Frame(0.02);
  EXPECT_FALSE(fake->IsDestroyQueued());
  EXPECT_TRUE(capture.Lines().empty());
  ExtensionMethods::CustomActivate(fake, false);
  EXPECT_TRUE(capture.Contains("[ERROR] Fake Doesn't have PoolObject Component!"));
  EXPECT_TRUE(fake->ActiveSelf());
}

TEST_F(ExtensionMethodsTest, NullObjectsAreReported) {
  LogCapture capture;
  ExtensionMethods::CustomDestroy(nullptr);
  ExtensionMethods::CustomActivate(nullptr, true);
  EXPECT_TRUE(capture.Contains("[ERROR] Custom Destroy on Destroed Game Object null"));
  // CustomActivate logs the same opening words for null as CustomDestroy, which makes two.
  EXPECT_EQ(capture.Count("[ERROR] Custom Destroy on Destroed Game Object"), 2);
}

TEST_F(ExtensionMethodsTest, CustomActivateShowsAndHidesAPlainObject) {
  GameObject* plain = world.CreateObject("Plain");
  ExtensionMethods::CustomActivate(plain, false);
  EXPECT_FALSE(plain->ActiveSelf());
  ExtensionMethods::CustomActivate(plain, true);
  EXPECT_TRUE(plain->ActiveSelf());
}

}  // namespace
}  // namespace pigmenta::test
