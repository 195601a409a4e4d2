#pragma once
// ShopDailyBContainer: the shop's daily bonus corner. While a bonus can be taken it says so
// and its button pulses; otherwise it counts down to midnight after the last take
// ("hh:mm:ss"). Its button opens the daily bonus panel. It follows the daily bonus manager's
// taken event for as long as it lives, so taking the bonus from the panel opened here turns
// the prompt into the countdown at once.
//
// The countdown runs only while the corner is active; enabling the corner or a taken bonus
// sets it up again from the stored date. When it reaches zero the label keeps "00:00:00"
// until the next set-up, as the shop is reopened or a bonus is taken.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PulseAnimation.h"

namespace pigmenta {

class DailyBonusManager;

class ShopDailyBContainer final : public Component {
  PG_COMPONENT(ShopDailyBContainer)
 public:
  /// The countdown; empty while a bonus is available.
  Ref<Label> TimerLabel;
  /// "Collect" while a bonus is available, the countdown's caption otherwise.
  Ref<Label> AvailableText;
  Ref<Button> DailyButton;
  Ref<PulseAnimation> DailyButtonAnimator;
  RoutineHandle TimerCor;
  bool IsInitialised = false;

  /// Binds the button, follows the taken event and sets up the timer.
  void Init();
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetupTimer();
  Routine Countdown();
  void SetPulse(bool on);
  DailyBonusManager* Manager() const;

  Connection buttonConnection_;
  Connection takenConnection_;
};

}  // namespace pigmenta
