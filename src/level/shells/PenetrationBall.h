#pragma once
// PenetrationBall: flies as the base shell until its helper trigger (a child collider,
// PenetrationBallHelper) first touches a piece of the picture; from then on it loses speed
// every frame (velocity x (1 - frame time)) and drops three "LE_C4" charges behind it,
// value 3 seconds apart, each blinking ("VFX_PB_C4") and going off value 4 seconds after it
// was dropped with the radius of value 2; after the third wait the ball explodes itself.
// Settings: 0 speed, 1 spin, 2 charge radius, 3 seconds between charges, 4 charge fuse.
#include "engine/routine/Routine.h"
#include "level/shells/Shell.h"

namespace pigmenta {

class PenetrationBall final : public Shell {
  PG_COMPONENT(PenetrationBall)

 public:
  /// Charges dropped per flight.
  static constexpr int kCharges = 3;
  /// The charge values when the settings give fewer than 5: radius, seconds between, fuse.
  static constexpr float kDefaultChargeRadius = 1.5f;
  static constexpr float kDefaultChargeSpacing = 0.3f;
  static constexpr float kDefaultChargeFuse = 1.0f;

  /// Has entered the picture.
  bool bSlowingDown = false;

  void OnBeginPlay() override;
  void OnLateUpdateRoutine() override;
  /// Ended (returned or destroyed): the base end, and no longer slowing down.
  void OnEndPlay() override;
  /// The ball has entered the picture: starts slowing down and dropping charges, once.
  void Activate();

 private:
  Routine SpawnBombs();
  void SpawnBomb();
  void SpawnBombEffect();
};

PG_REFLECT(PenetrationBall, PG_BASE(Shell), PG_FIELD(bSlowingDown))

}  // namespace pigmenta
