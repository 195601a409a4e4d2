/*
 * Pauses a pulse animation while the button above it is pressed and resumes it after the release.
 * The press stops the pulse and any resume still waiting; the release starts a routine that waits
 * out the button's bounce. TurnOffForever ends this cycle for good through turnedOff_.
 */
#include "ui/NeedClickButton.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PulseAnimation.h"
#include "ui/ButtonAnimation.h"

namespace pigmenta {

PG_REFLECT(NeedClickButton, PG_FIELD(ButtonAnimator), PG_FIELD(ButtonAnimation))
PG_EXPORT_COMPONENT(NeedClickButton)

void NeedClickButton::Start() {
  Button* button = GetGameObject().GetComponentInParent<Button>();
  if (!button) return;
  pressConnection_ = button->OnPress.Connect([this] { OnButtonDown(); });
  releaseConnection_ = button->OnRelease.Connect([this] { OnButtonUp(); });
}

void NeedClickButton::OnDestroy() {
  pressConnection_.Disconnect();
  releaseConnection_.Disconnect();
}

void NeedClickButton::TurnOffForever() {
  turnedOff_ = true;
  StopAllRoutines();
  if (PulseAnimation* pulse = ButtonAnimator.Get()) pulse->SetEnabled(false);
}

void NeedClickButton::OnButtonDown() {
  // A quick second press must cancel the resume left by the first release, or the pulse would
  // start again under the finger.
  StopAllRoutines();
  if (PulseAnimation* pulse = ButtonAnimator.Get()) pulse->SetEnabled(false);
}

void NeedClickButton::OnButtonUp() {
  if (turnedOff_) return;
  const ::pigmenta::ButtonAnimation* bounce = ButtonAnimation.Get();
  // Without a ButtonAnimation the wait is 0 and the pulse resumes at once.
  StartRoutine(ResumeAfterRelease(bounce ? bounce->releaseDurationSec : 0.0f));
}

Routine NeedClickButton::ResumeAfterRelease(float seconds) {
  if (seconds > 0.0f) co_await Seconds(seconds);
  // Tested again because the pulse may have been turned off for good during the wait.
  if (turnedOff_) co_return;
  if (PulseAnimation* pulse = ButtonAnimator.Get()) pulse->SetEnabled(true);
}

}  // namespace pigmenta
