#pragma once
// VibroController: the light haptic impulse of a hit. Class-level state only, so any code
// can ask for an impulse without holding an object; impulses are spaced at least
// CooldownSec apart so that a chain of hits reads as one buzz, not a rattle.

namespace pigmenta {

class World;

class VibroController {
 public:
  /// Minimum game seconds between two impulses.
  static inline float CooldownSec = 0.25f;
  /// Game time (seconds) of the last impulse fired.
  static inline float LastVibroTime = 0.0f;

  /// Fires one light impulse through the world's Haptics service when more than CooldownSec
  /// of game time have passed since the last one. The service itself stays silent while
  /// vibration is switched off. Does nothing without a current World or a Haptics service.
  static void Vibrate();
  /// The same against an explicit world.
  static void Vibrate(World& world);
};

}  // namespace pigmenta
