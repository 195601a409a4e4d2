#pragma once
// Gradient: a colour that varies over t in 0..1, given by colour keys and alpha keys
// (each sorted by time), as line and trail colours, particle start colours and colour over
// a particle's life use it. Between keys the value blends linearly; before the first key
// and after the last it holds that key's value. No keys reads as opaque white.

#include <span>
#include <vector>

#include "engine/core/Color.h"

namespace pigmenta {

class Random;

struct GradientColorKey {
  float time = 0.0f;  // 0..1
  Color color;        // alpha ignored (alpha keys carry it)
};

struct GradientAlphaKey {
  float time = 0.0f;  // 0..1
  float alpha = 1.0f;
};

class Gradient {
 public:
  Gradient() = default;
  /// A gradient that is `color` everywhere.
  explicit Gradient(const Color& color);
  /// From `from` at 0 to `to` at 1, alpha included.
  static Gradient Between(const Color& from, const Color& to);

  /// Replaces the keys; they are sorted by time and their times clamped to 0..1.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  /// The same as SetKeys, reusing the gradient's storage: once it has held as many keys,
  /// assigning allocates nothing (effects recoloured on every hit rely on this).
  void AssignKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

/// How a particle's start colour is chosen.
enum class ColorMode {
  Color,           // always `ColorMax`
  TwoColors,       // a random blend between `ColorMin` and `ColorMax`
  RandomColor,     // the colour of a uniformly random point of `GradientMax`
};

/// A colour that is fixed, or drawn at random per particle.
struct MinMaxGradient {
  ColorMode Mode = ColorMode::Color;
  Color ColorMin;
  Color ColorMax;
  Gradient GradientMax;

  /// One draw (uses `random` only in the random modes).
  Color Draw(Random& random) const;
};

}  // namespace pigmenta
