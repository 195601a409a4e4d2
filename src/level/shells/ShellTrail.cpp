/*
 * Builds the streak's gradient on waking, then toggles emission and particles together.
 */
#include "level/shells/ShellTrail.h"

#include "engine/render/Gradient.h"

namespace pigmenta {

void ShellTrail::Awake() {
  if (TrailRenderer* trail = TComp.Get()) trail->ColorGradient = Gradient::Between(HeadColor, TailColor);
}

void ShellTrail::OnOff(bool bOn) {
  if (TrailRenderer* trail = TComp.Get()) {
    trail->Emitting = bOn;
    // Otherwise segments of the last flight would stay drawn.
    if (!bOn) trail->Clear();
  }
  if (GameObject* particles = ParticleTrail.Get()) particles->SetActive(bOn);
}

}  // namespace pigmenta
