#include "synth/Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/Finish.h"

namespace pigmenta::synth {
namespace {

// Above this share of the ceiling the limiter starts to bend; below it samples pass untouched.
constexpr float kKneeShare = 0.6f;
constexpr int kMatchPasses = 6;
constexpr float kMatchToleranceDb = 0.05f;

float ToDb(double amplitude) { return amplitude > 1e-6 ? static_cast<float>(20.0 * std::log10(amplitude)) : -120.0f; }

float Limit(float x) {
  const float knee = kFinishedPeak * kKneeShare;
  const float magnitude = std::fabs(x);
  if (magnitude <= knee) return x;
  const float room = kFinishedPeak - knee;
  return std::copysign(knee + room * std::tanh((magnitude - knee) / room), x);
}

}  // namespace

float TargetLoudnessDb(SoundKind kind) {
  switch (kind) {
    case SoundKind::Impact: return -14.0f;
    case SoundKind::Event: return -17.0f;
    case SoundKind::Interface: return -20.0f;
    case SoundKind::Repeat: return -23.0f;
    case SoundKind::Loop: return -26.0f;
  }
  return -17.0f;
}

float LoudnessDb(const Signal& signal) {
  const std::size_t n = signal.Size();
  if (n == 0) return -120.0f;
  const std::size_t window = std::min(n, std::max<std::size_t>(1, SamplesFor(kLoudnessWindowSeconds)));
  // A running sum of squares slides the window one sample at a time.
  double sum = 0.0;
  for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(signal[i]) * signal[i];
  double loudest = sum;
  for (std::size_t i = window; i < n; ++i) {
    sum += static_cast<double>(signal[i]) * signal[i] - static_cast<double>(signal[i - window]) * signal[i - window];
    loudest = std::max(loudest, sum);
  }
  return ToDb(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

void MatchLoudness(Signal& signal, float targetDb) {
  if (signal.Peak() <= 0.0f) return;
  const std::vector<float> original = signal.Samples;
  double gain = 1.0;
  // The limiter takes a little loudness back from peaky sounds, so the gain is refined.
  for (int pass = 0; pass < kMatchPasses; ++pass) {
    const float error = targetDb - LoudnessDb(signal);
    if (pass > 0 && std::fabs(error) < kMatchToleranceDb) break;
    gain *= std::pow(10.0, error / 20.0);
    for (std::size_t i = 0; i < original.size(); ++i) signal[i] = Limit(static_cast<float>(original[i] * gain));
  }
}

}  // namespace pigmenta::synth
