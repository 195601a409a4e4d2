#pragma once
// NeedClickButton: the attention pulse of a button the player should tap (today's daily
// bonus, a reward to claim). The pulse rests while the button is held, so the press bounce
// reads cleanly, and resumes once the release bounce is over; once the tap has done its
// work the pulse is switched off for good.
//
// It follows the Button on its own object or the nearest one above it.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ButtonAnimation;
class PulseAnimation;

class NeedClickButton final : public Component {
  PG_COMPONENT(NeedClickButton)
 public:
  Ref<PulseAnimation> ButtonAnimator;
  /// Whose release bounce the pulse waits out.
  Ref<::pigmenta::ButtonAnimation> ButtonAnimation;

  void Start() override;
  void OnDestroy() override;

  /// Stops the pulse and keeps it stopped whatever the button does next.
  void TurnOffForever();
  bool IsTurnedOff() const { return turnedOff_; }
  void OnButtonDown();
  void OnButtonUp();

 private:
  Routine ResumeAfterRelease(float seconds);

  bool turnedOff_ = false;
  Connection pressConnection_;
  Connection releaseConnection_;
};

}  // namespace pigmenta
