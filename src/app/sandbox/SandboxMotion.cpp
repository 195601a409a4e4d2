/*
 * Start records the local position as the centre of the path, and each Update places the object
 * afresh from that centre and the summed time.
 */
#include "app/sandbox/SandboxMotion.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void SandboxMotion::Start() { origin_ = GetTransform().LocalPosition(); }

void SandboxMotion::Update() {
  const auto dt = static_cast<float>(GetWorld().Time().DeltaTime());
  time_ += dt;
  Transform& t = GetTransform();
  if (SpinDegreesPerSecond != 0.0f) t.SetLocalRotation(t.LocalRotation() * RotationZ(SpinDegreesPerSecond * dt));
  // With the default phase of pi/2 the path begins near origin_ plus (0, PathAmplitude.y), not at
  // origin_ itself.
  if (PathAmplitude != Vec2(0.0f)) {
    t.SetLocalPosition(origin_ + Vec3(PathAmplitude.x * std::sin(PathFrequency.x * time_),
                                      PathAmplitude.y * std::sin(PathFrequency.y * time_ + PathPhase), 0.0f));
  }
}

}  // namespace pigmenta
