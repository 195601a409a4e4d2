/*
 * Turns a time within a note into its level without keeping state, so the curves can be sampled in
 * any order.
 */
#include "synth/Envelope.h"

#include <algorithm>
#include <cmath>

#include "synth/Oscillator.h"

namespace pigmenta::synth {

float SmoothStep(double u) {
  u = std::clamp(u, 0.0, 1.0);
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * u));
}

float Adsr::At(double t) const {
  if (t < 0.0) return 0.0f;
  const auto held = [this](double s) -> float {
    if (s < Attack) return SmoothStep(s / Attack);
    const double d = s - Attack;
    if (d < Decay) return 1.0f + (Sustain - 1.0f) * SmoothStep(d / Decay);
    return Sustain;
  };
  if (t < Length) return held(t);
  // The release starts from wherever the note was, so a short note does not jump.
  const double r = t - Length;
  if (r >= Release) return 0.0f;
  // With the defaults at t = 0.6, r is 0.1, the ramp gives 0.5 and the level is 0.7 * 0.5 = 0.35.
  return held(Length) * (1.0f - SmoothStep(r / Release));
}

float Percussive::At(double t) const {
  if (t < 0.0 || t >= Total) return 0.0f;
  float level = t < Attack ? SmoothStep(t / Attack) : static_cast<float>(std::exp(-(t - Attack) / Tau));
  // A 1 s sound starts fading at 0.9 s and is at half its exponential level by 0.95 s.
  const double tail = Total * 0.1;
  if (t > Total - tail) level *= 1.0f - SmoothStep((t - (Total - tail)) / tail);
  return level;
}

}  // namespace pigmenta::synth
