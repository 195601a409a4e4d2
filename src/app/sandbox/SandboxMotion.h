#pragma once
// SandboxMotion: moves its object for the sandbox scenes: a spin about z and a Lissajous
// path around where it started (x = A.x sin(F.x t), y = A.y sin(F.y t + phase)).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class SandboxMotion final : public Component {
  PG_COMPONENT(SandboxMotion)

 public:
  float SpinDegreesPerSecond = 0.0f;
  Vec2 PathAmplitude{0.0f};  // local units
  Vec2 PathFrequency{1.0f};  // radians per second
  float PathPhase = kPi * 0.5f;

  void Start() override;
  void Update() override;

 private:
  Vec3 origin_{0.0f};
  float time_ = 0.0f;
};

}  // namespace pigmenta
