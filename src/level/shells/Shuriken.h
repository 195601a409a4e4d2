#pragma once
// Shuriken: flies as the base shell and keeps turning slowly (value 1 / 5 degrees per second)
// while it is not flying: on the catapult, and after glue has stopped it until the glue
// calls StopShuriken.
#include "level/shells/Shell.h"

namespace pigmenta {

class Shuriken final : public Shell {
  PG_COMPONENT(Shuriken)

 public:
  /// Spin while not flying, degrees per second.
  float RestAngularVelocity = 0.0f;

  /// Stops the resting spin (glue).
  void StopShuriken() { RestAngularVelocity = 0.0f; }
  void OnBeginPlay() override;
  void OnLateUpdateRoutine() override;
};

PG_REFLECT(Shuriken, PG_BASE(Shell), PG_FIELD(RestAngularVelocity))

}  // namespace pigmenta
