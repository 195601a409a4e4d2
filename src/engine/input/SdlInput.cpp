/*
 * Maps one SDL event to at most one engine event, with positions already converted to screen
 * pixels. The switch on the event type passes fingers and buttons to helpers and builds the rest
 * in place; an empty result means the event is dropped. Nothing is remembered between calls, so
 * pairing presses with releases is left to whoever applies the events.
 */
#include "engine/input/SdlInput.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace pigmenta {
namespace {

// The order differs from SDL's, which numbers the middle button before the right one. Further
// buttons, such as the side buttons, give nothing.
std::optional<int> ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

// Leaves `canceled` false and `preferredSlot` at -1, so a platform finger takes the lowest free
// slot and its up event reads as lifted.
std::optional<InputEvent> TranslateFinger(const SDL_TouchFingerEvent& finger, InputEvent::Kind kind,
                                          const ScreenMetrics& metrics) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
  InputEvent event;
  event.kind = kind;
  event.device = finger.touchId;
  event.finger = finger.fingerId;
  // SDL reports fingers as fractions of the window, unlike the mouse, which comes in window
  // coordinates and needs the other conversion.
  event.position = metrics.NormalizedToScreen(finger.x, finger.y);
  return event;
}

std::optional<InputEvent> TranslateButton(const SDL_MouseButtonEvent& button, InputEvent::Kind kind,
                                          const ScreenMetrics& metrics) {
  if (button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
  const std::optional<int> index = ButtonIndex(button.button);
  if (!index) return std::nullopt;
  InputEvent event;
  event.kind = kind;
  event.button = *index;
  event.position = metrics.WindowPointToScreen(static_cast<float>(button.x), static_cast<float>(button.y));
  return event;
}

// One event stands for all presses, so the position and ids stay at their defaults.
InputEvent CancelAll() {
  InputEvent event;
  event.kind = InputEvent::Kind::CancelAll;
  return event;
}

// Compares scancodes, which name the physical key, so the keyboard layout plays no part.
bool IsBackKey(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK;
}

}  // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const ScreenMetrics& metrics) {
  switch (event.type) {
    case SDL_FINGERDOWN: return TranslateFinger(event.tfinger, InputEvent::Kind::FingerDown, metrics);
    case SDL_FINGERMOTION: return TranslateFinger(event.tfinger, InputEvent::Kind::FingerMove, metrics);
    case SDL_FINGERUP: return TranslateFinger(event.tfinger, InputEvent::Kind::FingerUp, metrics);
    case SDL_MOUSEBUTTONDOWN: return TranslateButton(event.button, InputEvent::Kind::MouseDown, metrics);
    case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, InputEvent::Kind::MouseUp, metrics);
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      InputEvent move;
      move.kind = InputEvent::Kind::MouseMove;
      move.position =
          metrics.WindowPointToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      return move;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      InputEvent wheel;
      wheel.kind = InputEvent::Kind::MouseWheel;
      int x = 0, y = 0;
      // The position is the mouse state SDL holds at the time of translation, not one read from
      // the wheel event.
      SDL_GetMouseState(&x, &y);
      wheel.position = metrics.WindowPointToScreen(static_cast<float>(x), static_cast<float>(y));
      // Natural scrolling flips the device's numbers; the game wants the finger's meaning.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // With flipped scrolling, a y of -1 becomes +1, which means away from the user.
      wheel.wheel = Vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
      return wheel;
    }
    case SDL_KEYDOWN: {
      // Holding the key down therefore yields one press; key releases fall to the default case.
      if (event.key.repeat != 0 || !IsBackKey(event.key.keysym.scancode)) return std::nullopt;
      InputEvent key;
      key.kind = InputEvent::Kind::KeyDown;
      key.key = Key::Back;
      return key;
    }
    case SDL_WINDOWEVENT:
      // A window that loses focus or shrinks to the task bar never sees the matching
      // releases: end every press now rather than leave a drag stuck down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        return CancelAll();
      }
      return std::nullopt;
    case SDL_APP_WILLENTERBACKGROUND:
      return CancelAll();
    default:
      return std::nullopt;
  }
}

}  // namespace pigmenta
