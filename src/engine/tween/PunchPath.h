#pragma once
// PunchPath: the keyframes of a punch, a shake that springs away from a value and settles
// back on it exactly.
//
// A punch of strength p with vibrato v over d seconds goes through k = max(2, floor(v * d))
// keyframes: +p first, then alternating signs with the strength falling by |p| / k each
// step (the negative ones scaled by the elasticity), and the last keyframe is the start
// value itself. Segment i (0-based) lasts (i + 1) / (1 + 2 + ... + k) of the punch, so the
// swings slow down as they fade. Each segment is eased on its own.

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace pigmenta {

class PunchPath {
 public:
  /// Keyframes are capped at this many, so a bad vibrato cannot allocate without bound.
  static constexpr int kMaxKeyframes = 256;

  PunchPath() = default;
  /// `strength` in the units of the punched value (scale, units, degrees); `duration` in
  /// seconds; `elasticity` is clamped to 0..1 (0: never swings past the start value).
  PunchPath(Vec3 strength, float duration, int vibrato, float elasticity);

  int KeyframeCount() const { return static_cast<int>(keys_.size()); }
  /// Offset from the start value at keyframe `index` (0-based); the last one is zero.
  Vec3 Keyframe(int index) const { return keys_[static_cast<size_t>(index)]; }
  /// Progress (0..1 of the duration) at which keyframe `index` is reached.
  float KeyframeTime(int index) const { return ends_[static_cast<size_t>(index)]; }

  /// Offset from the start value at `progress` (0..1 of the duration), each segment eased
  /// with `ease`. Exactly zero at progress 0 and at progress >= 1.
  Vec3 Offset(float progress, Ease ease) const;

 private:
  std::vector<Vec3> keys_;
  std::vector<float> ends_;
};

}  // namespace pigmenta
