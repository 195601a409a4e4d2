/*
 * Builds tweens over UI components by handing the shared tween helpers an owner, a getter, a
 * setter, a target, a duration and a property key. The lambdas capture the raw component pointer,
 * so passing that same component as owner is what ties the tween's life to it.
 */
#include "engine/ui/UITweens.h"

namespace pigmenta {

Tween TweenColor(Graphic* graphic, Color to, float duration) {
  return TweenColor(
      graphic, [graphic] { return graphic->Color; }, [graphic](Color c) { graphic->Color = c; }, to, duration,
      TweenProperties::Color);
}

// Uses a different key from TweenColor although both write the graphic's Color, so the two count
// as separate kinds.
Tween TweenFade(Graphic* graphic, float alpha, float duration) {
  return TweenAlpha(
      graphic, [graphic] { return graphic->Color; }, [graphic](Color c) { graphic->Color = c; }, alpha, duration,
      TweenProperties::Alpha);
}

Tween TweenFade(CanvasGroup* group, float alpha, float duration) {
  return TweenFloat(
      group, [group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, alpha, duration,
      TweenProperties::Alpha);
}

Tween TweenFillAmount(Image* image, float to, float duration) {
  return TweenFloat(
      image, [image] { return image->FillAmount; }, [image](float v) { image->FillAmount = v; }, to, duration,
      TweenProperties::FillAmount);
}

// Steps go through SetValue, the same path as other callers' changes, not straight into a field.
Tween TweenValue(Slider* slider, float to, float duration) {
  return TweenFloat(
      slider, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, to, duration,
      TweenProperties::Value);
}

Tween TweenAnchoredPosition(RectTransform* rect, Vec2 to, float duration) {
  return TweenVec2(
      rect, [rect] { return rect->AnchoredPosition; }, [rect](Vec2 p) { rect->AnchoredPosition = p; }, to, duration,
      TweenProperties::AnchoredPosition);
}

// Writes y alone, leaving x free for other code to move.
Tween TweenAnchoredPositionY(RectTransform* rect, float to, float duration) {
  return TweenFloat(
      rect, [rect] { return rect->AnchoredPosition.y; }, [rect](float y) { rect->AnchoredPosition.y = y; }, to,
      duration, TweenProperties::AnchoredPositionY);
}

}  // namespace pigmenta
