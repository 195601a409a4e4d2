/*
 * Checks when a tween must stop because of what happens to its target or inside its own callbacks.
 * Objects and components are destroyed or deactivated while tweens run on them, and the tests then
 * look at the handle, the last written value and the number of completions. A tween that loses its
 * target ends without completing; one that is asked to complete, or runs to its end, does count.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenTestWorld.h"

namespace pigmenta::testing {
namespace {

class TweenLifetime : public TweenTestWorld {
 protected:
  // Scales from 1 to 3 in one second, which is ten frames. The Step(20) calls below are twice
  // that, so a completion count of 0 means the tween ended early, not that it is still on its way.
  Tween Grow(GameObject* target) {
    return TweenScale(target, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
  }
  int completions = 0;
};

// A component with one plain value, so that a tween can have a component as its target instead of
// an object.
class Meter : public Component {
  PG_COMPONENT(Meter)
 public:
  float value = 0.0f;
};

TEST_F(TweenLifetime, ADestroyedTargetEndsItsTweensSilently) {
  Tween tween = Grow(object);
  Step(2);
  world.Destroy(object);
  EXPECT_TRUE(tween.IsActive());  // the object reads as present until the frame ends
  Step(1);
  EXPECT_FALSE(tween.IsActive());
  Step(20);
  EXPECT_EQ(completions, 0);

  GameObject* other = world.CreateObject("Other");
  Tween immediate = Grow(other);
  // Destroy waits for the end of the frame, but this takes effect at once, so the handle must read
  // as ended without a Step between.
  world.DestroyImmediate(other);
  EXPECT_FALSE(immediate.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenLifetime, DeactivationEndsTweensAtOnceAndReactivationDoesNotBringThemBack) {
  GameObject* child = world.CreateObject("Child", &object->GetTransform());
  Tween tween = Grow(child);
  Step(2);
  const Vec3 reached = child->GetTransform().LocalScale();
  object->SetActive(false);  // the parent: the child leaves the active hierarchy too
  EXPECT_FALSE(tween.IsActive());
  // No frame passes while the object is inactive. A check made only in the next update would find
  // it active again and let the old tween go on, so deactivation itself has to end it.
  object->SetActive(true);  // a pool hand-out in the same frame
  Step(20);
  EXPECT_EQ(child->GetTransform().LocalScale(), reached);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, ATweenMadeOnAnInactiveObjectNeverWrites) {
  object->SetActive(false);
  Tween tween = Grow(object);
  Step(20);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(1.0f));
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, AComponentTargetEndsWithTheComponent) {
  auto* meter = object->AddComponent<Meter>();
  // The getter and setter hold the bare pointer to the component, so the tween must not call them
  // once the component is gone.
  Tween tween = TweenFloat(
      meter, [meter] { return meter->value; }, [meter](float v) { meter->value = v; }, 1.0f, 1.0f);
  Tween onObject = Grow(object);
  Step(2);
  world.Destroy(meter);
  Step(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(onObject.IsActive());  // the object's own tweens go on
  Step(20);
  // The one completion is that of the object's own tween.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, DeactivatingTheTargetFromItsOwnCallbackStopsAtOnce) {
  int updates = 0;
  Tween tween = Grow(object).OnUpdate([&] {
    // The count stays at 2 because the tween may not update again after the callback that switched
    // its target off.
    if (++updates == 2) object->SetActive(false);
  });
  Step(20);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLifetime, ACompletionMayStartTheNextTweenOnTheSameProperty) {
  Tween second;
  TweenScale(object, 2.0f, 0.2f).OnComplete([&] { second = TweenScale(object, 4.0f, 0.2f).SetEase(Ease::Linear); });
  Step(2);
  ASSERT_TRUE(second.IsActive());
  EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(2.0f));  // made in this update: waits a frame
  Step(1);
  // The new tween starts from the 2 the first one reached, so half of its 0.2 s gives 3.
  EXPECT_NEAR(object->GetTransform().LocalScale().x, 3.0f, 1e-5f);
  Step(1);
  EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(4.0f));
}

TEST_F(TweenLifetime, ACallbackMayKillItsOwnTweenAndOthers) {
  GameObject* other = world.CreateObject("Other");
  Tween victim = Grow(other);
  // Declared before it is assigned so that the callback can refer to it by reference.
  Tween self;
  self = TweenLocalMoveX(object, 1.0f, 1.0f).OnUpdate([&] {
    self.Kill();
    // With true the other tween is completed: it jumps to its end scale of 3 and counts once,
    // while the plain Kill above counts nothing.
    KillTweens(other, true);
  });
  Step(1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(other->GetTransform().LocalScale(), Vec3(3.0f));
}

TEST_F(TweenLifetime, ASequenceEndsWithItsTargetAndAChildGoesQuietWithItsOwn) {
  GameObject* icon = world.CreateObject("Icon");
  GameObject* owner = world.CreateObject("Owner");
  int callbacks = 0;
  Sequence seq = CreateSequence(owner);
  // The sequence belongs to one object and its child moves another. Destroying the owner ends
  // everything, though the icon still exists.
  seq.Append(TweenLocalMoveX(icon, 1.0f, 0.2f)).AppendCallback([&] { ++callbacks; }).OnComplete([&] { ++completions; });
  Step(1);
  world.DestroyImmediate(owner);
  Step(5);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(completions, 0);

  Sequence survivor = CreateSequence(object);
  survivor.Append(TweenLocalMoveX(icon, 5.0f, 0.2f)).Join(TweenLocalMoveX(object, 1.0f, 0.2f)).OnComplete([&] {
    ++completions;
  });
  Step(1);
  const float iconX = icon->GetTransform().LocalPosition().x;
  // Only the icon's own child stops, in the place it had reached; the sequence belongs to another
  // object, so it plays on and completes.
  icon->SetActive(false);
  Step(1);
  EXPECT_EQ(icon->GetTransform().LocalPosition().x, iconX);
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
  Tween old = TweenScale(object, 2.0f, 0.1f);
  Step(1);
  ASSERT_FALSE(old.IsActive());
  Tween reuse = TweenLocalMoveX(object, 1.0f, 1.0f);
  // Checks the premise of the test: both handles now have the same index, so the index alone
  // cannot tell the old tween from the new one.
  ASSERT_EQ(reuse.Id().index, old.Id().index);  // the freed slot is taken again
  old.Kill();
  EXPECT_TRUE(reuse.IsActive());
}

}  // namespace
}  // namespace pigmenta::testing
