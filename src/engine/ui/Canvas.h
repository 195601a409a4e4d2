#pragma once
// Canvas: the root of a screen-space UI tree. It scales the 1080 x 1920 portrait reference
// resolution to the screen so the whole reference fits (the other axis gets more room), and
// keeps the safe-area rectangle (notches, rounded corners) for SafeArea children.
//
// World space of UI objects is screen pixels, origin bottom-left, y up: the canvas object's
// Transform carries the scale factor.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

/// Insets of the unsafe screen edges, in screen pixels.
struct SafeAreaInsets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

class Canvas final : public Component {
  PG_COMPONENT(Canvas)
 public:
  static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

  /// Draw order among canvases (higher on top).
  int SortingOrder = 0;

  void Awake() override;

  /// Fits the canvas to a screen of `screenPixels`; called by the UI system on every frame.
  void FitToScreen(Vec2 screenPixels, const SafeAreaInsets& insets);
  float ScaleFactor() const { return scaleFactor_; }
  /// The canvas size in canvas units (at least the reference in both axes).
  Vec2 CanvasSize() const { return canvasSize_; }
  /// The safe rectangle in canvas units.
  Rect SafeRect() const { return safeRect_; }
  /// Screen pixels to canvas units and back.
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor_; }

 private:
  float scaleFactor_ = 1.0f;
  Vec2 canvasSize_ = kReferenceResolution;
  Rect safeRect_{{0, 0}, kReferenceResolution};
};

/// Keeps its RectTransform on the canvas's safe rectangle; content that must avoid the notch
/// lives under it.
class SafeArea final : public Component {
  PG_COMPONENT(SafeArea)
 public:
  void Apply(const Canvas& canvas);
};

/// Alpha, interactable and blocks-touches for a subtree. Alpha multiplies down the tree;
/// interactable and blocks-touches combine with AND.
class CanvasGroup final : public Component {
  PG_COMPONENT(CanvasGroup)
 public:
  float Alpha = 1.0f;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  /// When set, groups above this one do not affect it.
  bool IgnoreParentGroups = false;
};

/// The enabled canvases at the top of the scene (root objects, or their direct children), in
/// sorting order, lowest first: the order they draw in, the reverse of the order they are hit.
std::vector<Canvas*> RootCanvases(World& world);

/// The combined effect of every enabled CanvasGroup on and above an object.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState CombinedGroupState(const GameObject& object);

}  // namespace pigmenta
