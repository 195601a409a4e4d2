#pragma once
// PulseAnimation: a gentle looping scale pulse that draws the eye to a button (the play
// button, a claimable reward). Switching it off eases the object back to its own scale.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class PulseAnimation final : public Component {
  PG_COMPONENT(PulseAnimation)
 public:
  float Amplitude = 0.06f;  // fraction of the base scale
  float Period = 1.2f;      // seconds per pulse

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  Vec3 baseScale_{1.0f};
  float phase_ = 0.0f;
};

}  // namespace pigmenta
