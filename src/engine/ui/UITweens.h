#pragma once
// Tweens of UI values, on top of the flat tween API (engine/tween/Tweens.h): a graphic's
// colour and alpha, a canvas group's alpha, an image's fill, a slider's value and an
// element's anchored position. Each belongs to the component it animates, so a new tween of
// the same kind replaces the running one and the tween dies with the component's object.

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace pigmenta {

Tween TweenColor(Graphic* graphic, Color to, float duration);
Tween TweenFade(Graphic* graphic, float alpha, float duration);
Tween TweenFade(CanvasGroup* group, float alpha, float duration);
Tween TweenFillAmount(Image* image, float to, float duration);
Tween TweenValue(Slider* slider, float to, float duration);
Tween TweenAnchoredPosition(RectTransform* rect, Vec2 to, float duration);
Tween TweenAnchoredPositionY(RectTransform* rect, float to, float duration);

}  // namespace pigmenta
