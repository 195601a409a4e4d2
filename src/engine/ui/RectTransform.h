#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle, from anchors,
// pivot, anchored position and size delta (canvas units: 1080 x 1920 reference pixels,
// origin bottom-left, y up). The UI layout pass computes the rectangle and places the
// object's Transform at the pivot, so Transform scale and rotation (tweens) apply around it
// and the world position of any element is its Transform's. Moving the Transform (a tween,
// a drag) moves the anchored position with it, as the two are one thing.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace pigmenta {

/// An axis-aligned rectangle: min corner and size.
struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
  PG_COMPONENT(RectTransform)
 public:
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 AnchoredPosition{0.0f};
  Vec2 SizeDelta{100.0f, 100.0f};

  /// Stretches to the whole parent (anchors 0..1, no size delta).
  void StretchToParent();
  /// Anchors at one point of the parent (anchor min = max = `anchor`) with a fixed size.
  void AnchorAt(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = Vec2(0.0f));

  /// The rectangle in the parent's local space (whose origin is the parent's pivot), as the
  /// last layout pass computed it.
  const Rect& LocalRect() const { return rect_; }
  /// The rectangle relative to this element's own pivot (what renderers draw).
  Rect PivotRect() const { return {-Pivot * rect_.size, rect_.size}; }
  Vec2 Size() const { return rect_.size; }

  /// Computes this element's rectangle inside the parent's pivot-relative rectangle and
  /// places the Transform at the pivot. Called by the layout pass, parents before children.
  void ApplyLayout(const Rect& parentPivotRect);
  /// The rectangle's four corners in world space (bottom-left, top-left, top-right, bottom-right).
  void GetWorldCorners(Vec3 corners[4]) const;
  /// The world position of the rectangle's centre.
  Vec3 WorldCenter() const;
  /// True when the world point (z ignored) falls inside the element's rectangle.
  bool ContainsWorldPoint(Vec2 world) const;

  /// Layout groups drive their children's placement; a driven element keeps what they set.
  void SetDrivenRect(const Rect& rect) { drivenRect_ = rect; driven_ = true; }
  void ClearDriven() { driven_ = false; }
  bool IsDriven() const { return driven_; }

 private:
  Rect rect_;
  Rect drivenRect_;
  Vec2 lastPlaced_{0.0f};  // where the last layout put the pivot (local), to notice outside moves
  bool driven_ = false;
};

/// Computes the rectangle of an element in its parent's rectangle (pure, for tests too).
Rect ComputeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                 Vec2 sizeDelta);

}  // namespace pigmenta
