/*
 * Filters sound one sample at a time; each object keeps state between calls, so it serves a single
 * stream, one call per sample.
 */
#include "synth/Filter.h"

#include <algorithm>
#include <cmath>

#include "synth/Oscillator.h"
#include "synth/Signal.h"

namespace pigmenta::synth {

SvfOut Svf::Process(float x, float cutoffHz, float q) {
  // The tan below runs to infinity at half the sample rate, so the cutoff stops at 0.45 of it.
  const double fc = std::clamp(static_cast<double>(cutoffHz), 10.0, kSampleRate * 0.45);
  const double g = std::tan(kPi * fc / kSampleRate);
  const double k = 1.0 / std::max(0.05f, q);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // v1 and v2 need the old states, so the updates come after them.
  ic1_ = static_cast<float>(2.0 * v1 - ic1_);
  ic2_ = static_cast<float>(2.0 * v2 - ic2_);
  SvfOut out;
  out.Low = static_cast<float>(v2);
  out.Band = static_cast<float>(v1);
  out.High = static_cast<float>(x - k * v1 - v2);
  return out;
}

float Svf::Bandpass(float x, float cutoffHz, float q) {
  // The raw band output peaks at q; scale it back so sweeps keep a steady level.
  return Process(x, cutoffHz, q).Band / std::max(0.05f, q);
}

float OnePole::Low(float x, float cutoffHz) {
  // The exponential keeps a between 0 and 1, so z_ moves towards x without overshooting.
  const float a = 1.0f - std::exp(-2.0f * static_cast<float>(kPi) * std::max(1.0f, cutoffHz) / kSampleRate);
  z_ += a * (x - z_);
  return z_;
}

}  // namespace pigmenta::synth
