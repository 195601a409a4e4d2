#pragma once
// Slider: a value between MinValue and MaxValue shown by a fill rectangle (and an optional
// handle) across the slider's width; dragging or pressing on it sets the value when it is
// interactable.

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace pigmenta {

class Slider final : public Component, public PointerHandler {
  PG_COMPONENT(Slider)
 public:
  float MinValue = 0.0f;
  float MaxValue = 1.0f;
  bool Interactable = true;
  Ref<RectTransform> FillRect;    // stretched from the left edge to the value
  Ref<RectTransform> HandleRect;  // placed at the value
  Event<float> OnValueChanged;

  float Value() const { return value_; }
  /// Sets the value (clamped); raises OnValueChanged when it changed and `notify` is set.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;

  void LateUpdate() override;
  bool AcceptsDrag() const override { return Interactable; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 private:
  void SetFromScreen(Vec2 screen);
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace pigmenta
