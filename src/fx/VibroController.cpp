#include "fx/VibroController.h"

#include "engine/scene/World.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

void VibroController::Vibrate() {
  if (World::HasCurrent()) Vibrate(World::Current());
}

void VibroController::Vibrate(World& world) {
  const auto now = static_cast<float>(world.Time().gameTime);
  // A fresh World starts its clock at 0 again; a stamp from an older one must not hold the
  // cooldown for the whole of that older session.
  if (now < LastVibroTime) LastVibroTime = 0.0f;
  if (now - LastVibroTime <= CooldownSec) return;
  Haptics* haptics = world.Services().Get<Haptics>();
  if (!haptics) return;
  haptics->LightImpulse();
  LastVibroTime = now;
}

}  // namespace pigmenta
