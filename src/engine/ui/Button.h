#pragma once
// Button: a click target with an interactable flag and a colour transition on its target
// graphic (normal, pressed, disabled). A click is a press and a release on the button
// without sliding off it or dragging; nothing reacts while the button, or a canvas group
// above it, is not interactable.

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

namespace pigmenta {

class Button final : public Component, public PointerHandler {
  PG_COMPONENT(Button)
 public:
  bool Interactable = true;
  /// The graphic whose colour follows the button's state (defaults to the object's own).
  Ref<Graphic> TargetGraphic;
  ::pigmenta::Color NormalColor = ::pigmenta::Color::White();
  ::pigmenta::Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  ::pigmenta::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float FadeDuration = 0.1f;  // seconds

  Event<> OnClick;
  Event<> OnPress;
  Event<> OnRelease;
  Event<> OnExit;

  void Awake() override;
  void Update() override;

  /// Interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  /// Clicks as a touch would (the automation's "click" uses the event system instead).
  void SimulateClick();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;

 private:
  ::pigmenta::Color TargetColor() const;
  bool pressed_ = false;
  ::pigmenta::Color shown_ = ::pigmenta::Color::White();
};

}  // namespace pigmenta
