// What a handed-out object sees: its new place in its enable hooks, stopped bodies, and
// no tween left over from its last use.

#include <gtest/gtest.h>

#include "PoolTestWorld.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta::test {
namespace {

using Resize = Pool::ResizePolicy;

class PoolHandOut : public PoolTestWorld {};

// The probe stores its position inside OnEnable. If the pool placed the object after enabling it,
// the last entry would be the template's position (1, 2, 0) instead of (4, -3, 0).
TEST_F(PoolHandOut, EnableHooksSeeTheNewPlaceAndRotation) {
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  const Quat turned = RotationZ(90.0f);
  GameObject* object = TheObjectPool::Get("Fx", Vec3(4, -3, 0), turned);
  ASSERT_NE(object, nullptr);
  const auto& seen = Need<PoolProbe>(object).enabledAt;
  ASSERT_EQ(seen.size(), 2u);  // once at set-up, once now
  EXPECT_EQ(seen.back(), Vec3(4, -3, 0));
  EXPECT_NEAR(object->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(PoolHandOut, BodiesAreStoppedBeforeTheObjectIsEnabledAgain) {
  MakeManager({{"Ball", "Ball", 1, Resize::LIMIT}});
  GameObject* ball = TheObjectPool::Get("Ball", Vec3(0.0f), Quat(1, 0, 0, 0));
  ASSERT_NE(ball, nullptr);
  Rigidbody2D* body = &Need<Rigidbody2D>(ball);
  // The child has a body of its own, so stopping only the root body would leave this one moving.
  Rigidbody2D* inner = &Need<Rigidbody2D>(&ball->GetTransform().GetChild(0)->GetGameObject());
  // Without gravity, any velocity seen after the hand-out must be left over from the last use.
  body->SetGravityScale(0.0f);
  body->SetVelocity({5.0f, 1.0f});
  body->SetAngularVelocity(90.0f);
  inner->SetVelocity({-2.0f, 0.0f});
  world.Frame(0.1);
  EXPECT_NE(body->Velocity, Vec2(0.0f));

  ExtensionMethods::CustomDestroy(ball);
  ASSERT_EQ(TheObjectPool::Get("Ball", Vec3(-6, 2, 0), Quat(1, 0, 0, 0)), ball);
  EXPECT_EQ(Need<PoolProbe>(ball).bodyVelocityAtEnable.back(), Vec2(0.0f));
  // A physics step follows so that motion kept by the simulation, and not just by the component's
  // fields, would show up as velocity or a shifted position.
  world.Frame(0.02);
  EXPECT_EQ(body->Velocity, Vec2(0.0f));
  EXPECT_EQ(body->AngularVelocity, 0.0f);
  EXPECT_EQ(inner->Velocity.x, 0.0f);
  EXPECT_NEAR(ball->GetTransform().Position().x, -6.0f, 1e-4f);
}

// The tween would need 1 s to reach x = 10 and is cut off after 0.1 s by the return. The twelve
// later frames cover 1.2 s, long enough for a surviving tween to move the object again and call
// OnComplete.
TEST_F(PoolHandOut, ATweenOnAPooledObjectDiesWhenItIsReturned) {
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  GameObject* object = TheObjectPool::Get("Fx");
  bool completed = false;
  TweenMove(object, Vec3(10, 0, 0), 1.0f).OnComplete([&completed] { completed = true; });
  world.Frame(0.1);
  ASSERT_TRUE(IsTweening(object));
  // A position above zero confirms that the tween had really moved the object before it was
  // returned.
  const float returnedAt = object->GetTransform().Position().x;

  ExtensionMethods::CustomDestroy(object);
  EXPECT_FALSE(IsTweening(object));
  ASSERT_EQ(TheObjectPool::Get("Fx", Vec3(-1, 0, 0), Quat(1, 0, 0, 0)), object);
  for (int i = 0; i < 12; ++i) world.Frame(0.1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(object->GetTransform().Position(), Vec3(-1, 0, 0));
  EXPECT_GT(returnedAt, 0.0f);
}

TEST_F(PoolHandOut, AnObjectThatReturnsItselfWhenEnabledEndsBackInTheQueue) {
  {
    // At set-up its enable hook runs before the pool has named it: nothing to return yet.
    LogCapture capture;
    MakeManager({{"Bouncer", "Bouncer", 1, Resize::LIMIT}});
    EXPECT_TRUE(capture.Contains("TheObjectPool [ERROR] Unable to Find Pool with TAG: "));
  }
  // The enable hook returns the object while Get is still running. Get still gives back the
  // pointer, but the object is already inactive, its slot is empty and it is queued, so callers
  // cannot take a non-null result to be active.
  GameObject* object = TheObjectPool::Get("Bouncer");
  ASSERT_NE(object, nullptr);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(PoolOf("Bouncer")->InUse(0), nullptr);
  EXPECT_EQ(PoolOf("Bouncer")->AvailableCount(), 1u);
  EXPECT_EQ(TheObjectPool::Get("Bouncer"), object);  // it can be handed out again
}

// Hiding is not returning: the object keeps slot 0, so this pool of one has nothing to give until
// CustomDestroy is called. After that, CustomActivate no longer wakes it, since it belongs to the
// queue.
TEST_F(PoolHandOut, HiddenObjectsStayInUseAndCanBeShownAgain) {
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  GameObject* object = TheObjectPool::Get("Fx");
  ExtensionMethods::CustomActivate(object, false);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(PoolOf("Fx")->InUse(0), object->GetComponent<PoolObject>());
  EXPECT_EQ(TheObjectPool::Get("Fx"), nullptr);
  ExtensionMethods::CustomActivate(object, true);
  EXPECT_TRUE(object->ActiveSelf());

  // Once returned, showing it through the pool does nothing.
  ExtensionMethods::CustomDestroy(object);
  ExtensionMethods::CustomActivate(object, true);
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace pigmenta::test
