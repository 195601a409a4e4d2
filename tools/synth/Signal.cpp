/*
 * Sizes, sums and measures sample buffers. Times become sample counts through SamplesFor, and the
 * two mixing methods add in place, differing in whether the target grows or wraps.
 */
#include "synth/Signal.h"

#include <algorithm>
#include <cmath>

namespace pigmenta::synth {

std::size_t SamplesFor(double seconds) {
  // The negated test also catches NaN, which would slip past a plain `seconds <= 0.0`.
  if (!(seconds > 0.0)) return 0;
  return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

void Signal::Mix(const Signal& other, double atSeconds, float gain) {
  const std::size_t offset = SamplesFor(atSeconds);
  if (Samples.size() < offset + other.Size()) Samples.resize(offset + other.Size(), 0.0f);
  for (std::size_t i = 0; i < other.Size(); ++i) Samples[offset + i] += gain * other[i];
}

void Signal::MixWrapped(const Signal& other, std::size_t offset, float gain) {
  if (Samples.empty()) return;
  const std::size_t n = Samples.size();
  // With 10 samples and offset 8, the third sample of `other` lands on index 0.
  for (std::size_t i = 0; i < other.Size(); ++i) Samples[(offset + i) % n] += gain * other[i];
}

void Signal::Scale(float gain) {
  for (float& s : Samples) s *= gain;
}

float Signal::Peak() const {
  float peak = 0.0f;
  for (float s : Samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Signal::Rms() const {
  if (Samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : Samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(Samples.size())));
}

}  // namespace pigmenta::synth
