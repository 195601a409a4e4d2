#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

RectTransform* ScrollRect::ViewportRect() const {
  if (RectTransform* viewport = Viewport.Get()) return viewport;
  return GetGameObject().GetComponent<RectTransform>();
}

float ScrollRect::CanvasScale() const {
  // Content lives in canvas units; drags arrive in screen pixels.
  const float scale = GetTransform().LossyScale().x;
  return scale > 0 ? scale : 1.0f;
}

Vec2 ScrollRect::ScrollRange() const {
  RectTransform* content = Content.Get();
  RectTransform* viewport = ViewportRect();
  if (!content || !viewport) return Vec2(0.0f);
  return glm::max(content->Size() - viewport->Size(), Vec2(0.0f));
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
  RectTransform* content = Content.Get();
  if (!content) return;
  if (!Horizontal) canvasDelta.x = 0;
  if (!Vertical) canvasDelta.y = 0;
  const Vec2 range = ScrollRange();
  // Content scrolls up (positive y) from its top-aligned start, left (negative x) from its
  // left-aligned start.
  Vec2 next = offset_ + canvasDelta;
  next.x = std::clamp(next.x, -range.x, 0.0f);
  next.y = std::clamp(next.y, 0.0f, range.y);
  const Vec2 applied = next - offset_;
  offset_ = next;
  content->AnchoredPosition += applied;
  if (applied.x == 0) velocity_.x = 0;
  if (applied.y == 0) velocity_.y = 0;
}

float ScrollRect::NormalizedPosition(int axis) const {
  const Vec2 range = ScrollRange();
  if (range[axis] <= 0) return axis == 1 ? 1.0f : 0.0f;
  return axis == 1 ? 1.0f - offset_.y / range.y : -offset_.x / range.x;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  const Vec2 range = ScrollRange();
  value = std::clamp(value, 0.0f, 1.0f);
  Vec2 target = offset_;
  if (axis == 1) {
    target.y = (1.0f - value) * range.y;
  } else {
    target.x = -value * range.x;
  }
  MoveContent(target - offset_);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = Vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  const Vec2 delta = event.delta / CanvasScale();
  MoveContent(delta);
  const double dt = GetWorld().Time().unscaledDeltaTime;
  if (dt > 0) velocity_ = glm::mix(velocity_, delta / static_cast<float>(dt), 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& event) {
  if (dragging_) return;
  // Velocity v decaying by DecelerationRate per second travels v / -ln(rate): give each
  // notch the speed that glides it WheelStep.
  const float rate = std::clamp(DecelerationRate, 0.001f, 0.999f);
  const float speedPerNotch = WheelStep * -std::log(rate);
  const Vec2 push(Horizontal ? event.scroll.y * speedPerNotch : 0.0f, Vertical ? -event.scroll.y * speedPerNotch : 0.0f);
  // Wheel turned the other way: the glide stops rather than fighting the old one.
  if (push.y != 0.0f && push.y * velocity_.y < 0.0f) velocity_.y = 0.0f;
  if (push.x != 0.0f && push.x * velocity_.x < 0.0f) velocity_.x = 0.0f;
  velocity_ += push;
}

void ScrollRect::LateUpdate() {
  if (dragging_ || velocity_ == Vec2(0.0f)) return;
  const float dt = static_cast<float>(GetWorld().Time().unscaledDeltaTime);
  MoveContent(velocity_ * dt);
  velocity_ *= std::pow(DecelerationRate, dt);
  if (glm::length(velocity_) < 1.0f) velocity_ = Vec2(0.0f);
}

}  // namespace pigmenta
