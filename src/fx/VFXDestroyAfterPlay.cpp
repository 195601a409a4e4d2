/*
 * Each enabling starts a routine that waits out the effect's time and then switches the object off
 * or hands it to CustomDestroy.
 */
#include "fx/VFXDestroyAfterPlay.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {

void VFXDestroyAfterPlay::OnEnable() {
  const ParticleSystem* ps = MainPS.Get();
  if (!ps) return;
  // Negative values count as zero: a delay of -1 with a duration of 2 waits 2 seconds.
  StartRoutine(DestroyAfter(std::max(0.0f, ps->StartDelay) + std::max(0.0f, ps->Duration)));
}

Routine VFXDestroyAfterPlay::DestroyAfter(float seconds) {
  co_await Seconds(seconds);
  DestroyAfterPB();
}

void VFXDestroyAfterPlay::DestroyAfterPB() {
  if (bJustDisable) {
    GetGameObject().SetActive(false);
  } else {
    ExtensionMethods::CustomDestroy(&GetGameObject());
  }
}

}  // namespace pigmenta
