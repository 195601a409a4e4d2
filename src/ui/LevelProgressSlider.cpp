/*
 * Runs the level bar from an empty start to its exit. Init clears the slider and the final fill,
 * GoToValue tweens the slider and, from 1 upward, chains the final fill into Show(false), and Show
 * slides the bar vertically. IsShown decides whether a slide is needed at all.
 */
#include "ui/LevelProgressSlider.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace pigmenta {

PG_REFLECT(LevelProgressSlider, PG_FIELD(ProgressSlider), PG_FIELD(FinalSlider), PG_FIELD(CurrentLevelLabel),
           PG_FIELD(NextLevelLabel), PG_FIELD(IsShown))
PG_EXPORT_COMPONENT(LevelProgressSlider)

void LevelProgressSlider::Init(int32_t currentLevel, int32_t nextLevel) {
  if (Slider* slider = ProgressSlider.Get()) {
    KillTweens(slider);
    slider->SetValue(0.0f, false);
  }
  if (Image* fill = FinalSlider.Get()) {
    KillTweens(fill);
    fill->FillAmount = 0.0f;
  }
  if (Label* label = CurrentLevelLabel.Get()) label->SetText(std::to_string(currentLevel));
  if (Label* label = NextLevelLabel.Get()) label->SetText(std::to_string(nextLevel));
}

void LevelProgressSlider::GoToValue(float newVal) {
  if (Slider* slider = ProgressSlider.Get()) {
    KillTweens(slider);
    TweenValue(slider, newVal, kValueSeconds);
  }
  if (newVal < 1.0f) return;
  // The fill takes half a second, during which the bar may be destroyed, so the callback checks a
  // Ref instead of using this.
  Ref<LevelProgressSlider> self(this);
  auto hide = [self] {
    if (LevelProgressSlider* bar = self.Get()) bar->Show(false);
  };
  if (Image* fill = FinalSlider.Get()) {
    TweenFillAmount(fill, 1.0f, kFinalFillSeconds).OnComplete(hide);
  } else {
    hide();
  }
}

void LevelProgressSlider::Show(bool toShow) {
  if (IsShown == toShow) return;
  IsShown = toShow;
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // An earlier slide still running would keep writing y and fight the new start position.
  KillTweens(rect);
  if (toShow) rect->AnchoredPosition.y = kShowFromY;
  TweenAnchoredPositionY(rect, toShow ? kShownY : kHiddenY, kSlideSeconds).SetEase(Ease::InOutBack);
}

}  // namespace pigmenta
