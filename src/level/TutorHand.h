#pragma once
// TutorHand: a hand under the catapult that mimes the launch (press, pull down, let go,
// return) until the player aims. The level controller decides when it shows and hides; the
// hand only animates.

#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace pigmenta {

class TutorHand final : public Component {
  PG_COMPONENT(TutorHand)
 public:
  /// Scale of the hand while it presses.
  static constexpr float PRESS_SCALE = 0.8f;

  /// Whether the controller may bring the hand back by its timer.
  bool IsReady = false;

  /// Activates the hand and grows it in from 0 over 0.4 s after `DelayBeforeSec`.
  void Show(float DelayBeforeSec);
  /// Starts the gesture loop after `DelayBeforeSec`; nothing while the hand is inactive.
  void StartAnim(float DelayBeforeSec);
  /// Stops the gesture and deactivates the hand (destroys it when `IsDestroy`).
  void Hide(bool IsDestroy, bool isReady);
  /// Kills the hand's tweens, its gesture loop and its routines.
  void StopMovement();

 private:
  Routine Gesture(float delay);
  Sequence Seq;
};

PG_REFLECT(TutorHand, PG_FIELD(IsReady))

}  // namespace pigmenta
