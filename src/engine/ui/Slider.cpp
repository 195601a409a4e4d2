/*
 * Maps a pointer position to a value and the value to anchors on the fill and handle. Presses and
 * drags go through SetFromScreen to SetValue, which clamps, redraws and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace pigmenta {

void Slider::SetValue(float value, bool notify) {
  // Ordering the bounds here allows MinValue above MaxValue, a slider that runs backwards.
  const float clamped = std::clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) OnValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
  return MaxValue == MinValue ? 0.0f : std::clamp((value_ - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (RectTransform* fill = FillRect.Get()) {
    fill->AnchorMin = Vec2(0.0f, 0.0f);
    fill->AnchorMax = Vec2(t, 1.0f);
    fill->SizeDelta = Vec2(0.0f);
    fill->AnchoredPosition = Vec2(0.0f);
  }
  if (RectTransform* handle = HandleRect.Get()) {
    handle->AnchorMin = Vec2(t, 0.0f);
    handle->AnchorMax = Vec2(t, 1.0f);
    handle->AnchoredPosition = Vec2(0.0f);
  }
}

// Repeated here so that direct changes to the bounds or the rectangles show without a SetValue
// call.
void Slider::LateUpdate() { UpdateVisuals(); }

void Slider::SetFromScreen(Vec2 screen) {
  if (!Interactable || !CombinedGroupState(GetGameObject()).interactable) return;
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Vec3 local = GetTransform().InverseTransformPoint(Vec3(screen, 0.0f));
  const Rect area = rect->PivotRect();
  // local.x is measured from the pivot: at width 200 and pivot 0.5, a local x of 50 gives (50 +
  // 100) / 200 = 0.75.
  const float t = area.size.x > 0 ? std::clamp((local.x - area.min.x) / area.size.x, 0.0f, 1.0f) : 0.0f;
  SetValue(MinValue + t * (MaxValue - MinValue));
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromScreen(event.position); }

void Slider::OnDrag(const PointerEventData& event) { SetFromScreen(event.position); }

}  // namespace pigmenta
