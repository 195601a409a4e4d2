/*
 * Keeps colour and alpha as two separate key lists and samples each on its own, so they may differ
 * in times and in number of keys. Sampling bisects a list, which therefore has to be sorted: both
 * ways of setting keys clamp the times first and then sort, leaving keys of equal time in the
 * order given. MinMaxGradient builds on this, taking a fixed colour, a blend of two, or a gradient
 * evaluated at a random point.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace pigmenta {
namespace {

// The keys bracketing t: the value is Lerp(values[lo], values[hi], fraction).
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // A finite t that gets here lies strictly between the first and last times, so upper is neither
  // begin nor end and both neighbours exist. With keys at 0, 0.5 and 1 and t = 0.6, a is the key
  // at 0.5, b the key at 1, and f = 0.1 / 0.5 = 0.2.
  const auto upper = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *upper;
  const Key& a = *(upper - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (t - a.time) / span : 0.0f;
  return Value(get(a) + (get(b) - get(a)) * f);
}

}  // namespace

Gradient::Gradient(const Color& color) {
  colorKeys_ = {{0.0f, color}};
  alphaKeys_ = {{0.0f, color.a}};
}

Gradient Gradient::Between(const Color& from, const Color& to) {
  Gradient g;
  g.SetKeys({{0.0f, from}, {1.0f, to}}, {{0.0f, from.a}, {1.0f, to.a}});
  return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  for (auto& k : colorKeys) k.time = Clamp01(k.time);
  for (auto& k : alphaKeys) k.time = Clamp01(k.time);
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

namespace {

// Stable and allocation-free; gradients hold a handful of keys.
template <typename Key>
void AssignSorted(std::vector<Key>& out, std::span<const Key> keys) {
  out.assign(keys.begin(), keys.end());
  for (size_t i = 0; i < out.size(); ++i) {
    Key key = out[i];
    key.time = Clamp01(key.time);
    size_t j = i;
    // The key was copied out first because this shift overwrites slot i. The strict comparison
    // stops at an equal time, which keeps the sort stable. For times 0.5, 1, 0.2 the last key
    // moves both others up and lands in slot 0.
    for (; j > 0 && out[j - 1].time > key.time; --j) out[j] = out[j - 1];
    out[j] = key;
  }
}

}  // namespace

void Gradient::AssignKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys) {
  AssignSorted(colorKeys_, colorKeys);
  AssignSorted(alphaKeys_, alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  const Vec3 rgb = Sample(colorKeys_, t, Vec3(1.0f),
                          [](const GradientColorKey& k) { return Vec3(k.color.r, k.color.g, k.color.b); });
  const float alpha = Sample(alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

Color MinMaxGradient::Draw(Random& random) const {
  switch (Mode) {
    case ColorMode::TwoColors:
      return LerpColor(ColorMin, ColorMax, random.Value());
    case ColorMode::RandomColor:
      return GradientMax.Evaluate(random.Value());
    case ColorMode::Color:
      break;
  }
  return ColorMax;
}

}  // namespace pigmenta
