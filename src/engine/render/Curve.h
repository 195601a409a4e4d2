#pragma once
// Curve: a float that varies over t in 0..1 through linear keys, as widths along a line
// or trail and a particle's size over its life use it. Before the first key and after the
// last it holds that key's value; no keys reads as 1 (a multiplier that changes nothing).

#include <vector>

namespace pigmenta {

struct CurveKey {
  float time = 0.0f;
  float value = 1.0f;
};

class Curve {
 public:
  Curve() = default;
  /// `value` everywhere.
  explicit Curve(float value) : keys_{{0.0f, value}} {}
  /// From `from` at 0 to `to` at 1.
  static Curve Linear(float from, float to) { return Curve({{0.0f, from}, {1.0f, to}}); }
  /// Keys are sorted by time.
  explicit Curve(std::vector<CurveKey> keys);

  const std::vector<CurveKey>& Keys() const { return keys_; }
  float Evaluate(float t) const;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace pigmenta
