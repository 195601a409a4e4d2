#pragma once
// HealthUI: the health counter among the upper resources: the number of lives, a plus sign
// while below the maximum, and a once-per-second countdown to the next life. When the
// countdown runs out it asks the health manager for the life; the wallet's announcement then
// comes back through the counters, so each interval starts when the last one was credited.
// Tapping the counter opens the shop at the maximum and the offer of a life below it.
//
// The countdown runs on game time, so it stops while the app is away; on return the counters
// refresh it from the stored stamp.
#include "config/SettingsRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace pigmenta {

class HealthUI final : public Component {
  PG_COMPONENT(HealthUI)
 public:
  /// Current lives as a decimal number.
  Ref<Label> NumLabel;
  /// The countdown to the next life, "mm:ss".
  Ref<Label> TimerLabel;
  /// Holds the countdown; hidden at or above the maximum.
  Ref<GameObject> TimerContainer;
  /// Present on the template; not driven by code.
  Ref<CanvasGroup> CGroup;
  /// The counter itself.
  Ref<::pigmenta::Button> Button;
  /// Visible exactly while health is below the maximum.
  Ref<GameObject> PlusImage;
  HealthSettingsInfo HealthSettings;
  /// Health was at or above the maximum at the last update.
  bool IsMax = false;

  /// Keeps `settings`, shows `health` and binds the counter's button. Called by the counters
  /// when the game scene starts.
  void Init(int32_t health, const HealthSettingsInfo& settings);
  /// Shows `health` and (re)starts the countdown: below the maximum a refill interval is
  /// started if none runs; at or above it the countdown hides.
  void SetCurrentHealth(int32_t health);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine Countdown();
  void OnClick();

  bool hasSettings_ = false;
  Connection clickConnection_;
};

}  // namespace pigmenta
