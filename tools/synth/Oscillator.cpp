/*
 * Produces waveform samples one at a time from a phase counted in cycles, smoothing the jumps of
 * saw and square, and evaluates the note conversions and glides that can supply its frequencies.
 */
#include "synth/Oscillator.h"

#include <algorithm>
#include <cmath>

#include "synth/Signal.h"

namespace pigmenta::synth {
namespace {

// Residual that turns a naive step into a band-limited one; t is the phase, dt the step.
double PolyBlep(double t, double dt) {
  // At t = 0 this gives -1, which lifts the saw's -1 to 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Glide::At(double t) const {
  double u = Seconds > 0.0 ? std::clamp(t / Seconds, 0.0, 1.0) : 1.0;
  if (Shape != 1.0f) u = std::pow(u, static_cast<double>(Shape));
  if (Exponential && From > 0.0f && To > 0.0f) {
    return static_cast<float>(From * std::pow(static_cast<double>(To) / From, u));
  }
  return static_cast<float>(From + (To - From) * u);
}

float Oscillator::Next(float hz) {
  // The 0.49 cap keeps PolyBlep's two edge zones from overlapping and lets a single subtraction
  // wrap the phase. At dt = 0 neither zone matches, so nothing divides by zero.
  const double dt = std::clamp(static_cast<double>(hz) / kSampleRate, 0.0, 0.49);
  const double t = phase_;
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine:
      out = std::sin(2.0 * kPi * t);
      break;
    case Wave::Triangle:
      out = 1.0 - 4.0 * std::fabs(t - 0.5);
      break;
    case Wave::Saw:
      out = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Wave::Square: {
      const double t2 = std::fmod(t + 0.5, 1.0);
      out = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(t2, dt);
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(out);
}

}  // namespace pigmenta::synth
