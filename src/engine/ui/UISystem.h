#pragma once
// UISystem: lays out every canvas each frame and routes touches to the UI.
//
// Routing: a press goes to the topmost graphic that takes touches (canvases by sorting
// order, then the last drawn), skipping inactive objects, graphics under a canvas group that
// blocks no touches, and graphics clipped away by a RectMask; the nearest PointerHandler on
// or above it receives the press. A release on the same handler is a click. Moving past the
// drag threshold hands the finger to the nearest handler above that accepts drags (the
// press is then cancelled with an exit). A touch that began on the UI stays the UI's: the
// gameplay input asks TouchStartedOnUI before it starts an aim.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace pigmenta {

enum class PointerPhase { Down, Move, Up, Cancel };

class UISystem final : public EngineSystem {
 public:
  static constexpr int kMaxFingers = 10;
  /// Screen pixels a finger must move before a press becomes a drag.
  float DragThreshold = 12.0f;

  /// The screen the canvases fit, in pixels; set by the app (window size) every frame.
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 ScreenSize() const { return screen_; }
  void SetSafeAreaInsets(const SafeAreaInsets& insets) { insets_ = insets; }

  /// Feeds one pointer event (screen pixels, origin bottom-left). The input system calls
  /// this for every touch; scripts reach it through the same path.
  void ProcessPointer(World& world, int finger, PointerPhase phase, Vec2 position);
  /// Turns the mouse wheel by `notches` over the screen point: the nearest handler that
  /// accepts scrolling, on or above the topmost graphic there, gets OnScroll.
  void ProcessScroll(World& world, Vec2 position, Vec2 notches);
  /// True while the touch of `finger` began on a UI element that takes touches.
  bool TouchStartedOnUI(int finger) const;
  /// The topmost graphic that takes touches at a screen point, or nullptr.
  Graphic* Raycast(World& world, Vec2 screenPoint) const;

  /// Routes the frame's touches and the mouse (as finger 0 when no finger is down) from
  /// the world's InputSystem; it must run after that system's own OnFrameBegin.
  void OnFrameBegin(World& world) override;
  void OnLayout(World& world) override;
  /// The root canvases in drawing order as this frame's layout found them (those still alive
  /// and enabled), so the renderer does not scan every root's children again: a picture's
  /// root holds thousands. Found afresh in a frame whose layout has not run.
  std::vector<Canvas*> FrameCanvases(World& world);
  /// Lays out the tree under one canvas now (tests, and callers that need rects at once).
  void LayoutCanvas(Canvas& canvas);

 private:
  struct FingerState {
    bool down = false;
    bool onUI = false;
    Ref<Component> press;  // the handler that got the press
    Ref<Component> drag;   // the handler that took the drag
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    bool dragging = false;
  };

  void Press(World& world, FingerState& state, int finger, Vec2 position);
  void Move(FingerState& state, int finger, Vec2 position);
  void Release(FingerState& state, int finger, Vec2 position, bool cancelled);
  void LayoutNode(RectTransform& rect, const Rect& parentPivotRect);

  std::array<FingerState, kMaxFingers> fingers_{};
  std::vector<Ref<Canvas>> frameCanvases_;
  int64_t canvasesFrame_ = -1;  // the frame frameCanvases_ was found in
  Vec2 screen_{1080.0f, 1920.0f};
  SafeAreaInsets insets_;
};

/// The nearest component on `object` or above it that is a PointerHandler (and, with
/// `needsDrag`, accepts drags); nullptr when none.
Component* FindPointerHandler(GameObject& object, bool needsDrag);
/// The nearest component on `object` or above it that is a PointerHandler accepting the
/// mouse wheel; nullptr when none.
Component* FindScrollHandler(GameObject& object);

}  // namespace pigmenta
