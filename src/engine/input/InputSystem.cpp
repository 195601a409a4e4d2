/*
 * Turns a queue of input events into one steady snapshot per frame. SDL events and injected ones
 * enter the same queue, and BeginFrame first retires the last frame's state, then applies the
 * queue in order. Finger events may be put back for a later frame, while mouse, key, wheel and
 * cancel events take effect at once. The getters and the JSON dump read only the applied state, so
 * a queued event stays invisible to them until the next BeginFrame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"

namespace pigmenta {
namespace {

// Has static lifetime because GetTouch returns a reference to it for a bad index; its fingerId of
// -1 matches no slot.
const Touch kNoTouch{};

// A touch that is over stays in the list, and keeps its slot, until the next Rollover.
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

nlohmann::json VecJson(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }

}  // namespace

// Coordinates are converted on arrival, so a later change of metrics does not move events already
// queued.
void InputSystem::HandleSdlEvent(const SDL_Event& event) {
  if (std::optional<InputEvent> translated = TranslateSdlEvent(event, metrics_)) queue_.push_back(*translated);
}

// Answers as if the queue had already been applied, which lets a script inject a down, a move and
// an up in a row before any frame runs. The scan goes from newest to oldest and stops at the first
// event that decides: with down and up queued for finger 3, the up is met first and the result is
// false.
bool InputSystem::IsInjectedFingerDown(int finger) const {
  // The queue holds what has been injected but not yet applied: its latest word counts.
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    // A cancel ends every finger, so older events no longer matter.
    if (it->kind == InputEvent::Kind::CancelAll) return false;
    if (it->IsFinger() && it->device == kInjectedTouchDevice && it->finger == finger) {
      return it->kind != InputEvent::Kind::FingerUp;
    }
  }
  for (const TrackedTouch& tracked : touches_) {
    if (tracked.device == kInjectedTouchDevice && tracked.finger == finger) return !IsOver(tracked.touch.phase);
  }
  return false;
}

bool InputSystem::InjectTouch(TouchPhase phase, Vec2 viewport, int finger) {
  if (finger < 0 || finger >= kMaxTouches) {
    LogWarning("touch input: finger {0} is outside 0..{1}", finger, kMaxTouches - 1);
    return false;
  }
  if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y)) {
    LogWarning("touch input: finger {0} has no valid position", finger);
    return false;
  }
  const bool down = IsInjectedFingerDown(finger);
  InputEvent event;
  event.device = kInjectedTouchDevice;
  event.finger = finger;
  // Only a wish: if another finger holds that slot, the touch reports a different fingerId, while
  // later injected events still find it by device and finger.
  event.preferredSlot = finger;
  event.position = metrics_.ViewportToScreen(viewport);
  switch (phase) {
    case TouchPhase::Began:
      if (down) {
        LogWarning("touch input: finger {0} is already down", finger);
        return false;
      }
      event.kind = InputEvent::Kind::FingerDown;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!down) {
        LogWarning("touch input: finger {0} is not down", finger);
        return false;
      }
      event.kind = phase == TouchPhase::Moved ? InputEvent::Kind::FingerMove : InputEvent::Kind::FingerUp;
      event.canceled = phase == TouchPhase::Canceled;
      break;
    case TouchPhase::Stationary:
      LogWarning("touch input: a Stationary touch cannot be injected");
      return false;
  }
  queue_.push_back(event);
  return true;
}

bool InputSystem::InjectKey(std::string_view name) {
  const std::optional<Key> key = KeyFromName(name);
  if (!key) {
    LogWarning("key input: unknown key \"{0}\"", name);
    return false;
  }
  InputEvent event;
  event.kind = InputEvent::Kind::KeyDown;
  event.key = *key;
  queue_.push_back(event);
  return true;
}

bool InputSystem::InjectWheel(Vec2 viewport, Vec2 notches) {
  if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y) || !std::isfinite(notches.x) ||
      !std::isfinite(notches.y)) {
    LogWarning("wheel input: values that are not finite");
    return false;
  }
  InputEvent event;
  event.kind = InputEvent::Kind::MouseWheel;
  event.position = metrics_.ViewportToScreen(viewport);
  event.wheel = notches;
  queue_.push_back(event);
  return true;
}

void InputSystem::CancelAll() {
  InputEvent event;
  event.kind = InputEvent::Kind::CancelAll;
  queue_.push_back(event);
}

void InputSystem::OnFrameBegin(World& /*world*/) { BeginFrame(); }

// Rollover must come first: it frees the slots and clears the per-frame flags that the events
// below then fill. A down, move and up queued together show how waiting works: this frame applies
// the down (Began) and keeps the other two, the next applies both and ends as Ended with the
// move's delta included, and the one after drops the touch.
void InputSystem::BeginFrame() {
  Rollover();
  std::vector<InputEvent> pending;
  // Emptying the queue before the loop lets events that must wait be pushed back into it without
  // disturbing the iteration.
  pending.swap(queue_);
  // Fingers with an event waiting for the next frame: their later events wait too, so
  // each finger's events keep their order.
  std::vector<std::pair<int64_t, int64_t>> waiting;
  for (const InputEvent& event : pending) {
    if (!event.IsFinger()) {
      Apply(event);
      continue;
    }
    const std::pair<int64_t, int64_t> key{event.device, event.finger};
    const bool alreadyWaiting = std::find(waiting.begin(), waiting.end(), key) != waiting.end();
    // The short circuit matters: once a finger waits, ApplyFinger is not even tried for its later
    // events, so an up cannot overtake a held-back down.
    if (alreadyWaiting || !ApplyFinger(event)) {
      if (!alreadyWaiting) waiting.push_back(key);
      queue_.push_back(event);
    }
  }
}

// Drops finished touches and resets everything that describes a single frame. Held buttons and the
// mouse position carry over. Erasing keeps the remaining touches in order of arrival, which
// GetTouch relies on.
void InputSystem::Rollover() {
  std::erase_if(touches_, [this](const TrackedTouch& tracked) {
    if (!IsOver(tracked.touch.phase)) return false;
    // Slots are freed here and not when the finger ends, so a finger landing in the ending frame
    // cannot share a fingerId with a touch still listed.
    slots_.Release(tracked.touch.fingerId);
    return true;
  });
  for (TrackedTouch& tracked : touches_) {
    tracked.touch.phase = TouchPhase::Stationary;
    tracked.touch.deltaPosition = Vec2(0.0f);
  }
  std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
  std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
  backPressed_ = false;
  wheel_ = Vec2(0.0f);
}

InputSystem::TrackedTouch* InputSystem::FindTouch(int64_t device, int64_t finger) {
  for (TrackedTouch& tracked : touches_) {
    if (tracked.device == device && tracked.finger == finger) return &tracked;
  }
  return nullptr;
}

// Returns true when the event is used up, which includes being ignored, and false when it must
// wait. At most one touch exists per device and finger pair.
bool InputSystem::ApplyFinger(const InputEvent& event) {
  TrackedTouch* tracked = FindTouch(event.device, event.finger);
  if (event.kind == InputEvent::Kind::FingerDown) {
    // The same finger lifted and landed again within one frame: the new press waits.
    if (tracked) return !IsOver(tracked->touch.phase);
    const int slot = slots_.Acquire(event.device, event.finger, event.preferredSlot);
    if (slot < 0) {
      LogDebug("touch input: more than {0} fingers; finger {1} is ignored", kMaxTouches, event.finger);
      return true;
    }
    touches_.push_back({Touch{slot, TouchPhase::Began, event.position, Vec2(0.0f)}, event.device, event.finger});
    return true;
  }
  // A finger without a slot (never seen, or beyond the tenth) and a finished one are ignored.
  if (!tracked || IsOver(tracked->touch.phase)) return true;
  Touch& touch = tracked->touch;
  // Anything but a down waits while the touch is Began, so readers get a full frame of Began.
  if (touch.phase == TouchPhase::Began) return false;
  if (event.kind == InputEvent::Kind::FingerMove) {
    // A move to the same place leaves the phase alone, so a resting finger stays Stationary.
    if (event.position == touch.position) return true;
    touch.phase = TouchPhase::Moved;
  } else {
    touch.phase = event.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  }
  // Adds up several moves in one frame and must run before the position is overwritten: x going
  // from 10 to 13 to 18 gives 3 + 5 = 8.
  touch.deltaPosition += event.position - touch.position;
  touch.position = event.position;
  return true;
}

void InputSystem::Apply(const InputEvent& event) {
  const bool validButton = event.button >= 0 && event.button < kMouseButtons;
  // Clamped only to keep the index in range; an invalid button is still kept out of the arrays by
  // validButton.
  const auto b = static_cast<size_t>(std::clamp(event.button, 0, kMouseButtons - 1));
  switch (event.kind) {
    case InputEvent::Kind::MouseDown:
      mousePosition_ = event.position;
      // Held lasts until a release or a cancel, while the down flag lasts until the next Rollover.
      if (validButton) mouseHeld_[b] = mouseDown_[b] = true;
      break;
    case InputEvent::Kind::MouseUp:
      mousePosition_ = event.position;
      // A release whose press happened outside the window is not ours.
      if (validButton && mouseHeld_[b]) {
        mouseHeld_[b] = false;
        mouseUp_[b] = true;
      }
      break;
    case InputEvent::Kind::MouseMove:
      mousePosition_ = event.position;
      break;
    case InputEvent::Kind::KeyDown:
      if (event.key == Key::Back) backPressed_ = true;
      break;
    case InputEvent::Kind::MouseWheel:
      mousePosition_ = event.position;
      wheel_ += event.wheel;
      break;
    case InputEvent::Kind::CancelAll:
      CancelEverything();
      break;
    // Finger events do not come through here; BeginFrame sends them to ApplyFinger.
    default:
      break;
  }
}

// Ends every press without removing it, so readers see one frame of Canceled touches and released
// buttons before Rollover cleans up. A touch that began this frame turns Canceled at once, and one
// that already ended keeps its phase.
void InputSystem::CancelEverything() {
  for (TrackedTouch& tracked : touches_) {
    if (!IsOver(tracked.touch.phase)) tracked.touch.phase = TouchPhase::Canceled;
  }
  for (int b = 0; b < kMouseButtons; ++b) {
    if (mouseHeld_[b]) {
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
    }
  }
}

const Touch& InputSystem::GetTouch(int index) const {
  PG_ASSERT(index >= 0 && index < TouchCount());
  // Covers builds where the assert does not stop execution.
  if (index < 0 || index >= TouchCount()) return kNoTouch;
  return touches_[static_cast<size_t>(index)].touch;
}

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseHeld_[button];
}

bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDown_[button];
}

bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUp_[button];
}

// Vectors are written as [x, y] arrays, and `held` has one boolean per button in index order. The
// pressed and released flags of the frame are not part of the dump.
nlohmann::json InputSystem::StateJson() const {
  nlohmann::json touches = nlohmann::json::array();
  for (const TrackedTouch& tracked : touches_) {
    const Touch& touch = tracked.touch;
    touches.push_back({{"fingerId", touch.fingerId},
                       {"phase", TouchPhaseName(touch.phase)},
                       {"position", VecJson(touch.position)},
                       {"deltaPosition", VecJson(touch.deltaPosition)}});
  }
  nlohmann::json held = nlohmann::json::array();
  for (bool button : mouseHeld_) held.push_back(button);
  return {{"touches", touches},
          {"mouse", {{"position", VecJson(mousePosition_)}, {"held", held}}},
          {"wheel", VecJson(wheel_)},
          {"back", backPressed_}};
}

}  // namespace pigmenta
