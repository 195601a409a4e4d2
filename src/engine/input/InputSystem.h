#pragma once
// InputSystem: the frame's touches, mouse buttons and back key, in the game's vocabulary.
//
// Events arrive between frames (the window hands over every SDL input event, scripts
// inject theirs) and are queued; at the start of each frame (OnFrameBegin, the first
// phase of World::Frame) the previous frame's finished touches are dropped and the queue
// is applied, so every reader in a frame sees the same state.
//
// Rules:
//  - Fingers take slots 0..9 in order of arrival (the lowest free slot); a slot frees the
//    frame after its finger ended; an eleventh finger is ignored for its whole life.
//  - A finger is Began for exactly one frame. Events that would end or move it within
//    that frame wait for the next one, so a tap shorter than a frame is still a press
//    followed by a release, never lost.
//  - Positions are screen pixels (see ScreenMetrics): origin bottom-left, y up, in
//    drawable pixels. deltaPosition is the movement since the previous frame.
//  - The mouse is separate from the touches: buttons 0 (primary), 1, 2, with pressed /
//    released this frame flags. A press and release within one frame reads as both
//    down and up this frame, and not held.
//  - The mouse wheel adds up over a frame: MouseWheel() is the notches turned during it
//    (y positive away from the user), read at the mouse's position.
//  - Losing focus or going to the background cancels every finger and releases every
//    button.
//
// Main thread only.

#include <string_view>
#include <vector>

#include <SDL_events.h>
#include <nlohmann/json.hpp>

#include "engine/input/FingerSlots.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/scene/EngineSystem.h"
#include "engine/window/ScreenMetrics.h"

namespace pigmenta {

class InputSystem final : public EngineSystem {
 public:
  static constexpr int kMaxTouches = FingerSlots::kCount;
  static constexpr int kMouseButtons = 3;

  // Feeding events (between frames, or from a system that runs before this one).

  /// The screen geometry that SDL coordinates are converted with; the window keeps it current.
  void SetScreenMetrics(const ScreenMetrics& metrics) { metrics_ = metrics; }
  const ScreenMetrics& Metrics() const { return metrics_; }
  /// Queues the SDL event when the game uses it (see SdlInput.h for what is dropped).
  void HandleSdlEvent(const SDL_Event& event);
  /// Queues an event already in screen pixels.
  void Queue(const InputEvent& event) { queue_.push_back(event); }
  /// Injects a scripted finger: Began (down), Moved or Ended / Canceled (up) at a viewport
  /// point (0..1 over the screen, origin bottom-left). `finger` 0..9 names the finger and
  /// is the slot it takes when free. False, with a warning line, for a finger out of range,
  /// a point that is not finite, Stationary, a down for a finger already down, or a move
  /// or up for a finger that is not down.
  bool InjectTouch(TouchPhase phase, Vec2 viewport, int finger);
  /// Injects a key press by its script name ("back"); false, with a warning line, for an
  /// unknown name.
  bool InjectKey(std::string_view name);
  /// Injects a turn of the mouse wheel by `notches` (y positive away from the user) with
  /// the mouse at a viewport point; false, with a warning line, for values that are not
  /// finite.
  bool InjectWheel(Vec2 viewport, Vec2 notches);
  /// Cancels every finger and releases every button at the next frame.
  void CancelAll();

  /// Applies the queued events: the start of a frame.
  void OnFrameBegin(World& world) override;
  /// The same, without a World (tests and tools).
  void BeginFrame();

  // Reading the frame's state.

  /// Fingers on the screen this frame (including those that ended this frame).
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  /// The i-th touch in order of arrival, 0 <= index < TouchCount().
  const Touch& GetTouch(int index) const;
  /// The button is held down (0 primary, 1 secondary, 2 middle; others read false).
  bool GetMouseButton(int button) const;
  /// The button went down during this frame.
  bool GetMouseButtonDown(int button) const;
  /// The button went up during this frame.
  bool GetMouseButtonUp(int button) const;
  /// The mouse's last position in screen pixels.
  Vec2 MousePosition() const { return mousePosition_; }
  /// Mouse wheel notches turned during this frame (x right, y away from the user).
  Vec2 MouseWheel() const { return wheel_; }
  /// The back key (Escape, Android's back) was pressed during this frame.
  bool BackPressedThisFrame() const { return backPressed_; }

  /// The frame's input as JSON (touches, mouse, back), for state dumps.
  nlohmann::json StateJson() const;

 private:
  struct TrackedTouch {
    Touch touch;
    int64_t device = 0;
    int64_t finger = 0;
  };

  void Rollover();
  /// False when the event must wait for the next frame.
  bool ApplyFinger(const InputEvent& event);
  void Apply(const InputEvent& event);
  void CancelEverything();
  TrackedTouch* FindTouch(int64_t device, int64_t finger);
  bool IsInjectedFingerDown(int finger) const;

  ScreenMetrics metrics_;
  std::vector<InputEvent> queue_;
  std::vector<TrackedTouch> touches_;
  FingerSlots slots_;
  bool mouseHeld_[kMouseButtons] = {};
  bool mouseDown_[kMouseButtons] = {};
  bool mouseUp_[kMouseButtons] = {};
  Vec2 mousePosition_{0.0f};
  Vec2 wheel_{0.0f};
  bool backPressed_ = false;
};

}  // namespace pigmenta
