/*
 * Masters a sound in place by one of two routes: a one-shot is freed of DC, trimmed, faded and
 * normalised, in that order, while a loop only has its mean subtracted and its peak set, which
 * leaves the join between its end and start intact.
 */
#include "synth/Finish.h"

#include <cmath>

#include "synth/Envelope.h"

namespace pigmenta::synth {
namespace {

constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.015;
constexpr float kSilenceRatio = 0.001f;  // -60 dB

void Normalise(Signal& signal) {
  const float peak = signal.Peak();
  if (peak > 0.0f) signal.Scale(kFinishedPeak / peak);
}

// A DC blocker that sees the sound as it is played: starting from silence.
void RemoveDcOneShot(Signal& signal) {
  float previousIn = 0.0f;
  float previousOut = 0.0f;
  const float r = 0.9995f;  // about 3.5 Hz
  for (float& s : signal.Samples) {
    // A constant input of 1 comes out as 1, 0.9995, 0.9990 and so on towards 0.
    const float out = s - previousIn + r * previousOut;
    previousIn = s;
    previousOut = out;
    s = out;
  }
}

}  // namespace

float SoftClip(float x) { return std::tanh(x); }

void FinishOneShot(Signal& signal) {
  RemoveDcOneShot(signal);
  const float peak = signal.Peak();
  if (peak <= 0.0f) return;
  // The peak sample itself is never under the threshold, so the trim leaves at least one sample.
  std::size_t end = signal.Size();
  while (end > 0 && std::fabs(signal[end - 1]) < peak * kSilenceRatio) --end;
  signal.Samples.resize(end);

  const std::size_t fadeIn = std::min(signal.Size(), SamplesFor(kFadeInSeconds));
  for (std::size_t i = 0; i < fadeIn; ++i) signal[i] *= SmoothStep(static_cast<double>(i) / fadeIn);
  const std::size_t fadeOut = std::min(signal.Size(), SamplesFor(kFadeOutSeconds));
  const std::size_t n = signal.Size();
  for (std::size_t i = 0; i < fadeOut; ++i) {
    // i counts back from the last sample, which lands on exactly 0.
    signal[n - 1 - i] *= SmoothStep(static_cast<double>(i) / fadeOut);
  }
  // Runs last because the fades may have lowered the peak.
  Normalise(signal);
}

void FinishLoop(Signal& loop) {
  if (loop.Size() == 0) return;
  double mean = 0.0;
  for (float s : loop.Samples) mean += s;
  mean /= static_cast<double>(loop.Size());
  for (float& s : loop.Samples) s -= static_cast<float>(mean);
  Normalise(loop);
}

}  // namespace pigmenta::synth
