/*
 * Sorts the keys once on construction, so evaluation can hold the end values and binary-search the
 * segment in between.
 */
#include "engine/render/Curve.h"

#include <algorithm>

namespace pigmenta {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and form a step.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 1.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  const auto upper = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
  const CurveKey& b = *upper;
  const CurveKey& a = *(upper - 1);
  const float span = b.time - a.time;
  // With keys (0, 1) and (1, 3), t = 0.25 gives 1 + 2 * 0.25 = 1.5.
  return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : a.value;
}

}  // namespace pigmenta
