/*
 * Adds a slow resting spin to the base flight: a settings value 1 of 360 gives 72 degrees per
 * second.
 */
#include "level/shells/Shuriken.h"

#include "engine/scene/World.h"

namespace pigmenta {

void Shuriken::OnBeginPlay() {
  BaseBeginPlay();
  if (const auto spin = Value(1, 2)) RestAngularVelocity = *spin / 5.0f;
}

void Shuriken::OnLateUpdateRoutine() {
  Shell::OnLateUpdateRoutine();
  // At nonzero speed the base call handles the spin.
  if (ScalarVelocity != 0.0f || RestAngularVelocity == 0.0f) return;
  const float dt = static_cast<float>(GetWorld().Time().DeltaTime());
  GetTransform().SetLocalRotation(RotationZ(RestAngularVelocity * dt) * GetTransform().LocalRotation());
}

}  // namespace pigmenta
