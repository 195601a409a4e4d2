#pragma once
// InputEvent: one platform input event, already in screen pixels. The SDL translation
// and script injection both produce these, so scripted input takes the same path as a
// real finger.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace pigmenta {

struct InputEvent {
  enum class Kind : uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,      // `canceled` tells a lifted finger from a lost one
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    MouseWheel,    // `wheel` notches at `position`: positive y away from the user (scroll up)
    CancelAll,     // the app lost its input (focus, background): every finger and button ends
  };

  Kind kind = Kind::CancelAll;
  int64_t device = 0;      // the touch device (SDL_TouchID); with `finger`, names one finger
  int64_t finger = 0;      // the platform's finger id (SDL_FingerID: any 64-bit value)
  int preferredSlot = -1;  // a slot to take when free (scripted fingers keep their number)
  bool canceled = false;
  int button = 0;          // mouse button: 0 primary, 1 secondary, 2 middle
  Key key = Key::Back;
  Vec2 position{0.0f};     // screen pixels, origin bottom-left, y up
  Vec2 wheel{0.0f};        // MouseWheel: notches this event, x to the right, y up

  bool IsFinger() const { return kind == Kind::FingerDown || kind == Kind::FingerMove || kind == Kind::FingerUp; }
};

/// The touch device id of script-injected fingers; no platform device uses it (SDL's
/// own ids are positive, its mouse-emulation id is -1).
inline constexpr int64_t kInjectedTouchDevice = INT64_MIN;

}  // namespace pigmenta
