#pragma once
// ShellFan: the fan carrier. When loaded it takes `Amount` shells from the pool (the tags of
// ShellTags in turn: A, B, A, B...) and holds them at LaunchPosition, which the catapult
// turns with its cell so the fan follows the aim. Launched, the shells leave one after
// another, TimeBetweenBalls apart, all in the same direction at the same speed: the spread
// comes only from the spacing, each ball meeting the picture and the walls a little later
// than the one before it.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "level/shells/ShellCarrier.h"

namespace pigmenta {

class ShellFan final : public ShellCarrier {
  PG_COMPONENT(ShellFan)

 public:
  /// Seconds the carried shells take to gather at LaunchPosition when the fan appears.
  static constexpr float kGatherSeconds = 0.1f;

  /// Child point where the carried shells wait and from where they leave.
  Ref<GameObject> LaunchPosition;
  /// Number of carried shells.
  int32_t Amount = 7;
  /// Delay between two launches, seconds.
  float TimeBetweenBalls = 0.1f;

  void OnCharge() override;
  void SetAppearAnimation(bool appear) override;
  void Launch(Vec2 Direction, float SpeedPercent) override;

 private:
  Routine LaunchShells(Vec2 Direction, float SpeedPercent);
  /// Returns every active object still waiting under LaunchPosition.
  void ReturnWaitingChildren();
};

PG_REFLECT(ShellFan, PG_BASE(ShellCarrier), PG_FIELD(LaunchPosition), PG_FIELD(Amount), PG_FIELD(TimeBetweenBalls))

}  // namespace pigmenta
