/*
 * Maps a tween's progress from 0 to 1 onto an easing curve, and translates curves to and from
 * their names. EaseValue settles the ends itself and leaves the open interval to Evaluate, which
 * holds one formula per curve; the bounce curves are all built from OutBounce. Back and elastic
 * curves leave the 0 to 1 range on the way, so callers must cope with values outside it. The name
 * functions share one table indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace pigmenta {
namespace {

constexpr float kBack = 1.70158f;             // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the in-out variant overshoots as much on each side
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Four arcs of one parabola, each shifted to its low point and raised so that neighbours meet at
// 1. At t = 1 / d the first gives n / (d * d) = 1 and the second 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1. The in-out curves use separate halves that meet at 0.5.
float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    // Dips below zero first: t = 0.5 gives about -0.088. OutBack mirrors it, reaching about 1.088
    // there.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) return std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) / 2.0f;
      return (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      // Both halves share this sine. At t = 0.5 it is -1, and each half then gives 0.5, so the
      // curve has no jump.
      const float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
      if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f;
      return std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // The first half plays the bounce backwards at double speed: t = 0.25 gives (1 - 0.765625) /
      // 2, about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value that is no listed curve; it runs linearly, matching the fallback in
  // EaseName.
  return t;
}

// The order must follow the enum. The assertion below catches a wrong count but not two names
// swapped.
constexpr std::array<std::string_view, 19> kNames = {
    "Linear",    "InQuad",     "OutQuad",      "InOutQuad", "InCubic",   "OutCubic",    "InOutCubic",
    "InSine",    "OutSine",    "InOutSine",    "InBack",    "OutBack",   "InOutBack",   "InElastic",
    "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce"};
static_assert(kNames.size() == static_cast<size_t>(Ease::InOutBounce) + 1, "one name per curve");

}  // namespace

// The first test is negated so that NaN also ends at 0.
float EaseValue(Ease ease, float t) {
  // The ends are pinned: the formulas round to 0.99999 or -1e-8 there, and a tween must land
  // exactly on its values.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

// The match is exact, including case; an unknown name gives nothing, so the caller picks the
// fallback.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace pigmenta
