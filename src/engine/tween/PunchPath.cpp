/*
 * Builds a fading series of offsets once, then samples it by progress. The constructor fills two
 * parallel arrays, one with offsets and one with the rising times at which they are reached.
 * Offset searches the times to pick the pair of offsets to blend.
 */
#include "engine/tween/PunchPath.h"

#include <algorithm>
#include <cmath>

namespace pigmenta {

PunchPath::PunchPath(Vec3 strength, float duration, int vibrato, float elasticity) {
  const float swings = std::floor(static_cast<float>(vibrato) * std::max(duration, 0.0f));
  // An infinite or huge product takes the cap before any cast to int; NaN fails that comparison
  // and ends up at 2.
  const int k = swings >= static_cast<float>(kMaxKeyframes)
                    ? kMaxKeyframes
                    : std::max(2, static_cast<int>(std::isfinite(swings) ? swings : 0.0f));
  const float bounce = std::clamp(elasticity, 0.0f, 1.0f);
  keys_.resize(static_cast<size_t>(k));
  ends_.resize(static_cast<size_t>(k));
  const float segmentSum = static_cast<float>(k) * static_cast<float>(k + 1) / 2.0f;
  float reached = 0.0f;
  for (int i = 0; i < k; ++i) {
    const float fade = static_cast<float>(k - i) / static_cast<float>(k);  // 1, (k-1)/k, ...
    Vec3 key(0.0f);  // the last keyframe is the start value itself
    if (i < k - 1) key = i % 2 == 0 ? strength * fade : -strength * (fade * bounce);
    keys_[static_cast<size_t>(i)] = key;
    reached += static_cast<float>(i + 1) / segmentSum;
    ends_[static_cast<size_t>(i)] = reached;
  }
  // With k = 4 the ends are 0.1, 0.3, 0.6 and 1. The exact 1 means the search in Offset finds a
  // segment for any progress below 1.
  ends_.back() = 1.0f;  // summed fractions fall a hair short of 1
}

Vec3 PunchPath::Offset(float progress, Ease ease) const {
  if (keys_.empty() || !(progress > 0.0f) || progress >= 1.0f) return Vec3(0.0f);
  // At 0.2 with those four keyframes this picks segment 1, from 0.1 to 0.3, so local is 0.5.
  const auto segment = static_cast<size_t>(std::lower_bound(ends_.begin(), ends_.end(), progress) - ends_.begin());
  const float begin = segment == 0 ? 0.0f : ends_[segment - 1];
  const Vec3 from = segment == 0 ? Vec3(0.0f) : keys_[segment - 1];
  const float length = ends_[segment] - begin;
  const float local = length > 0.0f ? (progress - begin) / length : 1.0f;
  return glm::mix(from, keys_[segment], EaseValue(ease, local));
}

}  // namespace pigmenta
