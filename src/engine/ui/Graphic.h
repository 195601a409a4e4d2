#pragma once
// Graphic: the base of everything the UI draws (images, text labels). It carries a colour
// and whether it takes touches; the event system hit-tests graphics, not bare rectangles.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

class Graphic : public Component {
 public:
  ::pigmenta::Color Color = ::pigmenta::Color::White();  // times the group alpha when drawn
  /// Whether touches stop here (and reach the handlers on this object and above).
  bool RaycastTarget = true;

  void Awake() override;
  RectTransform& GetRect() const { return *rect_; }
  /// True when the world point falls inside what this graphic covers.
  virtual bool HitTest(Vec2 worldPoint) const { return rect_->ContainsWorldPoint(worldPoint); }

 protected:
  Graphic() = default;

 private:
  RectTransform* rect_ = nullptr;
};

/// Clips the drawing and the hit testing of its descendants to its own rectangle (the
/// viewport of a scroll view).
class RectMask final : public Component {
  PG_COMPONENT(RectMask)
};

/// What the event system tells a handler.
struct PointerEventData {
  int finger = 0;             // slot 0..9; the mouse is 0
  Vec2 position{0.0f};        // screen pixels, origin bottom-left
  Vec2 pressPosition{0.0f};   // where the press began
  Vec2 delta{0.0f};           // movement since the last event
  Vec2 scroll{0.0f};          // OnScroll: mouse wheel notches (x right, y away from the user)
  bool dragging = false;
};

/// Mixed into a component that reacts to touches on its object or its descendants. The
/// nearest handler above the touched graphic receives the press; the nearest one that
/// accepts drags takes over once the finger has moved past the drag threshold.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  /// A press and release on the same handler, without a drag in between.
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  /// The finger left the handler's area while pressed (or a drag took over).
  virtual void OnPointerExit(const PointerEventData& /*event*/) {}
  virtual void OnPointerEnter(const PointerEventData& /*event*/) {}
  virtual bool AcceptsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
  /// The mouse wheel turned over this handler (the nearest one above the graphic under the
  /// mouse that accepts it).
  virtual bool AcceptsScroll() const { return false; }
  virtual void OnScroll(const PointerEventData& /*event*/) {}
};

}  // namespace pigmenta
