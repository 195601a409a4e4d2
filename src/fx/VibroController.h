#pragma once
// VibroController: the light haptic impulse of a hit, a service of the world (the game root
// registers it), so its cooldown belongs to one world: a test world or a second session
// starts with none held over. Impulses are spaced at least CooldownSec apart so that a
// chain of hits reads as one buzz, not a rattle.

namespace pigmenta {

class World;

class VibroController {
 public:
  /// Minimum game seconds between two impulses.
  float CooldownSec = 0.25f;
  /// Game time (seconds) of the last impulse fired.
  float LastVibroTime = 0.0f;

  /// Fires one light impulse through `world`'s Haptics service when more than CooldownSec
  /// of game time have passed since the last one. The service itself stays silent while
  /// vibration is switched off. Does nothing without a Haptics service.
  void Vibrate(World& world);
  /// The same through `world`'s VibroController service; nothing without one.
  static void VibrateIn(World& world);
};

}  // namespace pigmenta
