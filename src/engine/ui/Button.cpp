/*
 * Drives a button's colour fade and turns pointer calls into events. The pointer handlers keep
 * pressed_, TargetColor() picks a colour from it and from the interactable state, and Update()
 * moves shown_ towards that colour and writes it to the graphic.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace pigmenta {

void Button::Awake() {
  if (!TargetGraphic) TargetGraphic = GetGameObject().GetComponent<Graphic>();
  shown_ = TargetColor();
}

bool Button::IsInteractable() const { return Interactable && CombinedGroupState(GetGameObject()).interactable; }

Color Button::TargetColor() const {
  if (!IsInteractable()) return DisabledColor;
  return pressed_ ? PressedColor : NormalColor;
}

void Button::Update() {
  Graphic* graphic = TargetGraphic.Get();
  if (!graphic) return;
  const Color target = TargetColor();
  if (shown_ == target) {
    graphic->Color = target;
    return;
  }
  const float step = FadeDuration > 0 ? static_cast<float>(GetWorld().Time().deltaTime) / FadeDuration : 1.0f;
  // Each frame closes a share of the remaining gap, so the fade slows near the target: at 60
  // frames a second and 0.1 s, step is 0.167 and the share 0.25. The snap below ends the tail.
  shown_ = LerpColor(shown_, target, std::min(1.0f, step * 1.5f));
  if (std::abs(shown_.r - target.r) + std::abs(shown_.g - target.g) + std::abs(shown_.b - target.b) +
          std::abs(shown_.a - target.a) < 0.01f) {
    shown_ = target;
  }
  graphic->Color = shown_;
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  OnPress.Raise();
}

void Button::OnPointerUp(const PointerEventData&) {
  // An exit has already cleared pressed_, so a release after sliding off raises nothing.
  // Interactable is not checked, so a button disabled mid-press still lets go.
  if (!pressed_) return;
  pressed_ = false;
  OnRelease.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  OnClick.Raise();
}

void Button::OnPointerExit(const PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  OnExit.Raise();
}

void Button::SimulateClick() {
  const PointerEventData event;
  OnPointerDown(event);
  OnPointerUp(event);
  OnPointerClick(event);
}

}  // namespace pigmenta
