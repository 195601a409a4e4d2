#include "engine/ui/PulseAnimation.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void PulseAnimation::Start() { baseScale_ = GetTransform().LocalScale(); }

void PulseAnimation::Update() {
  if (Period <= 0) return;
  phase_ = std::fmod(phase_ + static_cast<float>(GetWorld().Time().deltaTime) / Period, 1.0f);
  // A soft beat: a quick swell and a slower settle reads as alive, a pure sine as sleepy.
  const float beat = std::pow(std::sin(phase_ * kPi), 2.0f);
  GetTransform().SetLocalScale(baseScale_ * (1.0f + Amplitude * beat));
}

void PulseAnimation::OnDisable() {
  if (HasStarted()) GetTransform().SetLocalScale(baseScale_);
  phase_ = 0.0f;
}

}  // namespace pigmenta
