/*
 * Moves an element between two stored positions by tween or at once. Show, Hide and Snap each kill
 * the running tween first, so the latest call decides where the element ends.
 */
#include "ui/ShowHideElement.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace pigmenta {

PG_REFLECT(ShowHideElement, PG_FIELD(ElementRect), PG_FIELD(HiddenPosition), PG_FIELD(ShownPosition),
           PG_FIELD(Duration), PG_FIELD(Ease))
PG_EXPORT_COMPONENT(ShowHideElement)

void ShowHideElement::Awake() {
  if (!ElementRect) ElementRect = GetGameObject().GetComponent<RectTransform>();
}

void ShowHideElement::Show() {
  RectTransform* rect = ElementRect.Get();
  if (!rect) return;
  KillTweens(rect);
  // Enabled before the slide starts, so the whole movement can be seen.
  GetGameObject().SetActive(true);
  TweenAnchoredPosition(rect, ShownPosition, Duration).SetEase(Curve());
}

void ShowHideElement::Hide() {
  RectTransform* rect = ElementRect.Get();
  if (!rect) return;
  KillTweens(rect);
  TweenAnchoredPosition(rect, HiddenPosition, Duration).SetEase(Curve());
}

::pigmenta::Ease ShowHideElement::Curve() const { return ParseEase(Ease).value_or(::pigmenta::Ease::OutBack); }

void ShowHideElement::Snap(bool shown) {
  RectTransform* rect = ElementRect.Get();
  if (!rect) return;
  // A slide still running would overwrite the position set below.
  KillTweens(rect);
  rect->AnchoredPosition = shown ? ShownPosition : HiddenPosition;
}

}  // namespace pigmenta
