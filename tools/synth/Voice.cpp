/*
 * Renders a sung syllable sample by sample. At() interpolates the points for the current time, a
 * filtered saw at that pitch feeds three parallel bandpass filters, and their weighted sum, plus a
 * little of the source's high end, is scaled by the level.
 */
#include "synth/Voice.h"

#include <cmath>

#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Oscillator.h"

namespace pigmenta::synth {
namespace {

struct Sample {
  Vowel Sound;
  float Hz;
  float Level;
};

float Lerp(float a, float b, float u) { return a + (b - a) * u; }

// Needs at least two points; past the last one, the final segment stays selected.
Sample At(const std::vector<VoicePoint>& points, double t) {
  std::size_t k = 0;
  while (k + 2 < points.size() && points[k + 1].At <= t) ++k;
  const VoicePoint& a = points[k];
  const VoicePoint& b = points[k + 1];
  const double span = b.At - a.At;
  // Two points at the same time would divide by zero; 1 takes the later one.
  const float u = span > 0.0 ? SmoothStep((t - a.At) / span) : 1.0f;
  const Vowel v{Lerp(a.Sound.F1, b.Sound.F1, u), Lerp(a.Sound.F2, b.Sound.F2, u), Lerp(a.Sound.F3, b.Sound.F3, u)};
  // Pitch glides by ratio, so halfway from 200 to 800 Hz is 400, not 500; both must be positive.
  return {v, a.Hz * std::pow(b.Hz / a.Hz, u), Lerp(a.Level, b.Level, u)};
}

}  // namespace

Signal Sing(const std::vector<VoicePoint>& points) {
  if (points.size() < 2) return Signal();
  Signal out(points.back().At);
  Oscillator glottis(Wave::Saw);
  Oscillator vibrato(Wave::Sine);
  OnePole breath;
  Svf f1;
  Svf f2;
  Svf f3;
  Svf tilt;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const Sample s = At(points, t);
    // Vibrato grows in after the onset, as a singer's does.
    const float depth = 0.25f * SmoothStep(t / 0.15);
    // `depth` is in semitones, twelve to a doubling.
    const float hz = s.Hz * std::pow(2.0f, depth * vibrato.Next(5.5f) / 12.0f);
    // A saw rolled off above the voice is a passable glottal pulse.
    const float source = tilt.Lowpass(glottis.Next(hz), 2200.0f, 0.6f);
    const float voiced = 1.0f * f1.Bandpass(source, s.Sound.F1, 6.0f) + 0.6f * f2.Bandpass(source, s.Sound.F2, 8.0f) +
                         0.25f * f3.Bandpass(source, s.Sound.F3, 10.0f);
    out[i] = s.Level * (voiced + 0.02f * breath.High(source, 3000.0f));
  }
  return out;
}

}  // namespace pigmenta::synth
