#include "ui/ButtonAnimation.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace pigmenta {

PG_REFLECT(ButtonAnimation, PG_FIELD(pressScalePerc), PG_FIELD(pressDurationSec), PG_FIELD(releaseScalePerc),
           PG_FIELD(releaseDurationSec), PG_FIELD(transformToScale), PG_FIELD(isScaleUp))
PG_EXPORT_COMPONENT(ButtonAnimation)

namespace {
// Below this the button is at rest already: no tween for a tap that never moved it.
constexpr float kAtRestSquared = 1e-10f;
constexpr float kBackOnExitSec = 0.1f;
constexpr float kReleaseOutShare = 0.6f;
}  // namespace

void ButtonAnimation::Awake() {
  if (!transformToScale) transformToScale = &GetGameObject();
  startScale_ = Scaled()->GetTransform().LocalScale();
}

void ButtonAnimation::Start() {
  Button* button = GetGameObject().GetComponentInParent<Button>();
  if (!button) return;
  pressConnection_ = button->OnPress.Connect([this] { PointerDown(); });
  releaseConnection_ = button->OnRelease.Connect([this] { PointerUp(); });
  exitConnection_ = button->OnExit.Connect([this] { PointerExit(); });
}

void ButtonAnimation::OnDisable() {
  // A button hidden mid-press comes back at rest, not stuck small; one at rest keeps the
  // scale others gave it (a menu hides its buttons by scaling them to nothing).
  if (HasStarted() && (isDown_ || currentTween_.IsActive())) Scaled()->GetTransform().SetLocalScale(startScale_);
  currentTween_.Kill();
  isDown_ = false;
}

void ButtonAnimation::OnDestroy() {
  pressConnection_.Disconnect();
  releaseConnection_.Disconnect();
  exitConnection_.Disconnect();
}

GameObject* ButtonAnimation::Scaled() const {
  GameObject* target = transformToScale.Get();
  return target ? target : &GetGameObject();
}

void ButtonAnimation::Play(TweenHandle tween) {
  currentTween_.Kill();
  currentTween_ = tween;
}

void ButtonAnimation::PointerDown() {
  // Menus grow and shrink their buttons themselves: a press that finds the button at rest
  // bounces around the size it has now, not the one it had when it was made.
  if (!isDown_ && !currentTween_.IsActive()) startScale_ = Scaled()->GetTransform().LocalScale();
  isDown_ = true;
  Play(TweenScale(Scaled(), startScale_ * pressScalePerc, pressDurationSec));
}

void ButtonAnimation::PointerUp() {
  if (!isDown_) return;
  isDown_ = false;
  if (!isScaleUp) return;
  // Out past the size, then back: two tweens chained rather than a sequence, so a release
  // that lands in the same frame as other scale changes still bounces.
  Ref<ButtonAnimation> self(this);
  Play(TweenScale(Scaled(), startScale_ * releaseScalePerc, kReleaseOutShare * releaseDurationSec).OnComplete([self] {
    ButtonAnimation* bounce = self.Get();
    if (!bounce || bounce->isDown_) return;
    bounce->Play(TweenScale(bounce->Scaled(), bounce->startScale_, (1.0f - kReleaseOutShare) * bounce->releaseDurationSec));
  }));
}

void ButtonAnimation::PointerExit() {
  if (!isDown_) return;
  const Vec3 scale = Scaled()->GetTransform().LocalScale();
  const float dx = scale.x - startScale_.x;
  const float dy = scale.y - startScale_.y;
  if (dx * dx + dy * dy < kAtRestSquared) return;
  isDown_ = false;
  Play(TweenScale(Scaled(), startScale_, kBackOnExitSec));
}

}  // namespace pigmenta
