#include "fx/VibroController.h"

#include "engine/scene/World.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

void VibroController::VibrateIn(World& world) {
  if (VibroController* vibro = world.Services().Get<VibroController>()) vibro->Vibrate(world);
}

void VibroController::Vibrate(World& world) {
  const auto now = static_cast<float>(world.Time().gameTime);
  // A clock set back (a restarted world's) must not hold the cooldown for the time it lost.
  if (now < LastVibroTime) LastVibroTime = 0.0f;
  if (now - LastVibroTime <= CooldownSec) return;
  Haptics* haptics = world.Services().Get<Haptics>();
  if (!haptics) return;
  haptics->LightImpulse();
  LastVibroTime = now;
}

}  // namespace pigmenta
