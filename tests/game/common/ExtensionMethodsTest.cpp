// CustomActivate and CustomDestroy on pooled and plain objects, and the small utilities.

#include "common/ExtensionMethods.h"

#include <gtest/gtest.h>

#include "../services/PoolTestWorld.h"
#include "engine/core/Log.h"

namespace pigmenta::test {
namespace {

using Resize = Pool::ResizePolicy;

class ExtensionMethodsTest : public PoolTestWorld {};

TEST_F(ExtensionMethodsTest, CustomDestroyDestroysAPlainObjectAtTheEndOfTheFrame) {
  GameObject* object = world.CreateObject("Plain");
  const Ref<GameObject> plain = object;
  ExtensionMethods::CustomDestroy(object);
  EXPECT_TRUE(plain);  // present until the frame ends
  EXPECT_TRUE(object->IsDestroyQueued());
  world.Frame(0.02);
  EXPECT_FALSE(plain);
}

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
  EXPECT_EQ(capture.Count("[ERROR] Custom Destroy on Destroed Game Object"), 2);
}

TEST_F(ExtensionMethodsTest, CustomActivateShowsAndHidesAPlainObject) {
  GameObject* plain = world.CreateObject("Plain");
  ExtensionMethods::CustomActivate(plain, false);
  EXPECT_FALSE(plain->ActiveSelf());
  ExtensionMethods::CustomActivate(plain, true);
  EXPECT_TRUE(plain->ActiveSelf());
}

TEST(ExtensionMethods, ToShellStringNamesEveryShellType) {
  struct Case {
    ShellType type;
    const char* expected;
  };
  const Case cases[] = {
      {ShellType::Fan, "Shell_Fan"},          {ShellType::Rockets, "Shell_Rockets"},
      {ShellType::Bomb, "Shell_Bomb"},        {ShellType::PenetrationBall, "Shell_PenetrationBall"},
      {ShellType::SteelBall, "Shell_SteelBall"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::ToShellString(c.type), c.expected);
}

TEST(ExtensionMethods, ComplimentaryTurnsTheHueHalfWayAndCanOverrideTheValue) {
  struct Case {
    Color in;
    float overrideValue;
    Color expected;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, 0.0f, {0, 1, 1, 1}},              // red to cyan
      {{0, 1, 0, 0.3f}, 0.0f, {1, 0, 1, 1}},           // alpha becomes 1
      {{0, 0, 1, 1}, -2.0f, {1, 1, 0, 1}},             // a negative override is no override
      {{1, 0, 0, 1}, 0.5f, {0, 0.5f, 0.5f, 1}},        // value replaced
      {{0.4f, 0.4f, 0.4f, 1}, 0.0f, {0.4f, 0.4f, 0.4f, 1}},  // a grey has no hue to turn
      {{1, 0.5f, 0, 1}, 0.0f, {0, 0.5f, 1, 1}},        // orange to azure
      {{0, 0, 0, 1}, 0.8f, {0.8f, 0.8f, 0.8f, 1}},     // black lit to grey
  };
  for (const Case& c : cases) {
    const Color out = ExtensionMethods::Complimentary(c.in, c.overrideValue);
    SCOPED_TRACE(c.in.ToHex());
    EXPECT_NEAR(out.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(out.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(out.b, c.expected.b, 1e-5f);
    EXPECT_EQ(out.a, 1.0f);
  }
}

TEST(ExtensionMethods, RotateTurnsCounterClockwise) {
  struct Case {
    Vec2 in;
    float degrees;
    Vec2 expected;
  };
  const Case cases[] = {
      {{1, 0}, 90.0f, {0, 1}}, {{0, 1}, 90.0f, {-1, 0}}, {{1, 0}, -90.0f, {0, -1}},
      {{2, 0}, 180.0f, {-2, 0}}, {{3, 4}, 0.0f, {3, 4}},  {{1, 1}, 45.0f, {0, 1.4142136f}},
  };
  for (const Case& c : cases) {
    const Vec2 out = ExtensionMethods::Rotate(c.in, c.degrees);
    EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.degrees;
    EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.degrees;
  }
}

}  // namespace
}  // namespace pigmenta::test
