#pragma once
// ScrollRect: drags its Content inside its Viewport (which should carry a RectMask), along
// the allowed axes, kept within bounds, and glides on with decaying velocity after release.
// The mouse wheel gives the content a push of the same kind: each notch glides it about
// WheelStep canvas units, and notches in a row add up, so a fast spin travels far.

#include "engine/ui/Graphic.h"

namespace pigmenta {

class ScrollRect final : public Component, public PointerHandler {
  PG_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> Content;
  Ref<RectTransform> Viewport;  // defaults to this object's rectangle
  bool Horizontal = false;
  bool Vertical = true;
  float DecelerationRate = 0.135f;  // velocity kept per second after release
  float WheelStep = 160.0f;         // canvas units one wheel notch glides the content

  /// 0 = scrolled to the bottom/left end, 1 = the top/right end.
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
  bool IsDragging() const { return dragging_; }

  void LateUpdate() override;
  bool AcceptsDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  bool AcceptsScroll() const override { return true; }
  void OnScroll(const PointerEventData& event) override;
  /// The content's speed, canvas units per second (0 once it has come to rest).
  Vec2 Velocity() const { return velocity_; }

 private:
  RectTransform* ViewportRect() const;
  /// How far content may move on each axis (0 when it fits), in canvas units.
  Vec2 ScrollRange() const;
  void MoveContent(Vec2 canvasDelta);
  float CanvasScale() const;

  bool dragging_ = false;
  Vec2 velocity_{0.0f};  // canvas units per second
  Vec2 offset_{0.0f};    // how far content has been scrolled from its start
};

}  // namespace pigmenta
