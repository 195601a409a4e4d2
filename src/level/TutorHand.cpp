/*
 * Animates the tutorial hand with tweens and one delayed routine. Show resets the hand and grows
 * it in, StartAnim queues the looping gesture, and Hide stops both. Show cancels a pending
 * gesture, so StartAnim has to come after it.
 */
#include "level/TutorHand.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace pigmenta {
namespace {
constexpr float kGrowSeconds = 0.4f;
constexpr float kPressSeconds = 0.3f;
constexpr float kPullSeconds = 1.0f;
// How far the mimed pull goes, straight down from where the hand rests (world units).
constexpr float kPullDistance = 3.0f;
}  // namespace

void TutorHand::Show(float DelayBeforeSec) {
  StopMovement();
  GetGameObject().SetActive(true);
  GetTransform().SetLocalScale(Vec3(0.0f));
  TweenScale(GetTransform(), Vec3(1.0f), kGrowSeconds).SetEase(Ease::OutBack).SetDelay(DelayBeforeSec);
}

void TutorHand::StartAnim(float DelayBeforeSec) {
  // Show activates the object, so a call before it, or after Hide, starts no routine.
  if (!GetGameObject().ActiveInHierarchy()) return;
  StartRoutine(Gesture(DelayBeforeSec));
}

void TutorHand::Hide(bool IsDestroy, bool isReady) {
  IsReady = isReady;
  StopMovement();
  if (IsDestroy) {
    GetWorld().Destroy(&GetGameObject());
  } else {
    GetGameObject().SetActive(false);
  }
}

void TutorHand::StopMovement() {
  KillTweens(GetTransform());
  Seq.Kill();
  Seq = Sequence();
  StopAllRoutines();
}

Routine TutorHand::Gesture(float delay) {
  co_await Seconds(delay);
  // The rest height is read after the delay, so the loop uses the place where the hand stands by
  // then.
  const float restY = GetTransform().Position().y;
  Seq.Kill();
  Seq = CreateSequence(GetTransform());
  // The four steps take 0.3 + 1 + 0.3 + 1 = 2.6 s and end at scale 1 and restY, so the next loop
  // starts without a jump.
  Seq.Append(TweenScale(GetTransform(), Vec3(PRESS_SCALE, PRESS_SCALE, 1.0f), kPressSeconds))
      .Append(TweenMoveY(GetTransform(), restY - kPullDistance, kPullSeconds))
      .Append(TweenScale(GetTransform(), Vec3(1.0f), kPressSeconds))
      .Append(TweenMoveY(GetTransform(), restY, kPullSeconds))
      .SetLoops(-1);
}

}  // namespace pigmenta
