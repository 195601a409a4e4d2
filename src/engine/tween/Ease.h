#pragma once
// Easing curves: how a tween's progress (0..1 of its time) maps to progress along its
// value. The formulas are the standard ones (Robert Penner's, as tabulated at
// easings.net); back curves overshoot by 1.70158, elastic and bounce curves start at
// exactly 0 and end at exactly 1.

#include <optional>
#include <string_view>

namespace pigmenta {

enum class Ease : unsigned char {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The ease every tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress at `t` in 0..1. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
/// tween lands precisely on its end values; in between, back and elastic curves may leave
/// 0..1.
float EaseValue(Ease ease, float t);

/// The curve's name as data spells it ("OutBack").
std::string_view EaseName(Ease ease);
/// The curve named `name` (as EaseName spells it, case-sensitive); nothing when unknown.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace pigmenta
