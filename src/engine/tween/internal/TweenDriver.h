#pragma once
// TweenDriver: the part of a tween that reads and writes its value. The tween system owns
// one per running tween and keeps the timing itself; drivers only turn progress into
// values. The getter and setter reach into the target: the system calls them only while
// the target is alive and active. Internal to the tween library.

#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PunchPath.h"

namespace pigmenta {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  /// Reads the start value as the tween begins; a relative end is resolved against it.
  virtual void Capture(bool relative) = 0;
  /// Turns the tween around: the current value becomes the end, the given one the start,
  /// which is written at once. False when this kind of tween has no From form.
  virtual bool MakeFrom(bool relative) = 0;
  /// Writes the value at `progress` (0..1 of one pass, linear in time) with `ease`.
  virtual void Apply(float progress, Ease ease) = 0;
};

namespace tween_values {
// Written as (1 - t) a + t b, which lands exactly on a at t = 0 and on b at t = 1.
inline float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return a * (1.0f - t) + b * t; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return a * (1.0f - t) + b * t; }
inline Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline Quat Mix(Quat a, Quat b, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  return glm::slerp(a, b, t);  // the shorter way round, overshoot included
}

inline float Combine(float a, float b) { return a + b; }
inline Vec2 Combine(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Combine(Vec3 a, Vec3 b) { return a + b; }
inline Color Combine(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
/// A relative rotation turns further from the start, in the start's own frame.
inline Quat Combine(Quat a, Quat b) { return a * b; }

inline Vec3 Shift(Vec3 start, Vec3 offset) { return start + offset; }
/// A rotation punch offsets Euler angles in degrees, in the start's own frame.
inline Quat Shift(Quat start, Vec3 offset) { return start * FromEulerDegrees(offset); }
}  // namespace tween_values

/// Interpolates a value between a start and an end (float, Vec2, Vec3, Color, Quat).
template <typename T>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), from_(to), to_(to) {}

  void Capture(bool relative) override {
    from_ = get_();
    if (relative) to_ = tween_values::Combine(from_, to_);
  }
  bool MakeFrom(bool relative) override {
    const T current = get_();
    from_ = relative ? tween_values::Combine(current, to_) : to_;
    to_ = current;
    set_(from_);
    return true;
  }
  void Apply(float progress, Ease ease) override { set_(tween_values::Mix(from_, to_, EaseValue(ease, progress))); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_;
  T to_;
};

/// Shakes a value along a PunchPath and leaves it exactly where it started (Vec3 or Quat).
template <typename T>
class PunchDriver final : public TweenDriver {
 public:
  PunchDriver(std::function<T()> get, std::function<void(T)> set, PunchPath path)
      : get_(std::move(get)), set_(std::move(set)), path_(std::move(path)) {}

  void Capture(bool /*relative*/) override { start_ = get_(); }
  bool MakeFrom(bool /*relative*/) override { return false; }
  void Apply(float progress, Ease ease) override {
    const Vec3 offset = path_.Offset(progress, ease);
    set_(offset == Vec3(0.0f) ? start_ : tween_values::Shift(start_, offset));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  PunchPath path_;
  T start_{};
};

}  // namespace pigmenta
