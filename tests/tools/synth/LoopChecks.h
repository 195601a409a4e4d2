#pragma once
// Checks that a loop's seam (its end running into its start) is no different from any other
// moment of the loop: no bigger sample step, no bigger jump in level.

#include <algorithm>
#include <cmath>

#include "synth/Signal.h"

namespace pigmenta::synth::loopcheck {

/// The largest step between neighbouring samples, not counting the wrap from end to start.
inline float LargestStep(const Signal& s) {
  float largest = 0.0f;
  for (std::size_t i = 1; i < s.Size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  return largest;
}

inline float WindowRms(const Signal& s, std::size_t begin, std::size_t length) {
  double sum = 0.0;
  for (std::size_t i = begin; i < begin + length; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(length)) + 1e-9);
}

inline float Jump(float a, float b) { return std::max(a / b, b / a); }

/// Largest level change between neighbouring windows of `window` samples inside the loop.
inline float LargestLevelJump(const Signal& s, std::size_t window) {
  float largest = 1.0f;
  for (std::size_t at = window; at + window <= s.Size(); at += window) {
    largest = std::max(largest, Jump(WindowRms(s, at - window, window), WindowRms(s, at, window)));
  }
  return largest;
}

/// Level change from the loop's last window into its first.
inline float SeamLevelJump(const Signal& s, std::size_t window) {
  const std::size_t whole = s.Size() / window * window;
  return Jump(WindowRms(s, whole - window, window), WindowRms(s, 0, window));
}

}  // namespace pigmenta::synth::loopcheck
