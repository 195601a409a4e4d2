/*
 * Renders notes sample by sample: each voice makes a source (an oscillator, noise or a ring of
 * delayed samples), filters it where it needs softening, and multiplies it by an envelope read at
 * the sample's time. Oscillators and filters are created per call, so notes share no state except
 * the Rng passed in. Pluck and Noise advance it, so the order of those calls changes what they
 * render.
 */
#include "synth/Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth/Filter.h"

namespace pigmenta::synth {

Shape ShapeOf(const Adsr& adsr) {
  // Captures a copy, so the Shape stays valid after the argument is gone.
  return [adsr](double t) { return adsr.At(t); };
}

Shape ShapeOf(const Percussive& perc) {
  return [perc](double t) { return perc.At(t); };
}

Signal Bell(float hz, double seconds, float brightness) {
  // Ratios close to a tuned bar's modes; the 4th is slightly stretched for shimmer.
  struct Partial {
    float Ratio;
    float Gain;
    double Tau;
  };
  const float b = std::clamp(brightness, 0.0f, 1.0f);
  // Upper partials die sooner: over 1 s the time constants run from 0.35 s down to 0.06 s, so the
  // strike is bright and the ring nearly pure.
  const Partial partials[] = {
      {1.0f, 1.0f, seconds * 0.35},
      {2.0f, 0.25f + 0.25f * b, seconds * 0.18},
      {3.0f, 0.08f + 0.16f * b, seconds * 0.10},
      {4.07f, 0.04f + 0.12f * b, seconds * 0.06},
  };
  Signal out(seconds);
  for (const Partial& p : partials) {
    const float f = hz * p.Ratio;
    if (f >= kSampleRate * 0.45f) continue;
    Oscillator osc(Wave::Sine);
    const Percussive env{0.0015, p.Tau, seconds};
    for (std::size_t i = 0; i < out.Size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      out[i] += p.Gain * env.At(t) * osc.Next(f);
    }
  }
  out.Scale(0.6f);
  return out;
}

Signal Pluck(float hz, double seconds, Rng& rng, float brightness) {
  // A whole number of samples, so the pitch is rounded slightly; the floor of 2 keeps the ring
  // from being empty and the modulo below from dividing by 0.
  const auto period = static_cast<std::size_t>(std::max(2.0f, kSampleRate / std::max(20.0f, hz)));
  std::vector<float> line(period);
  // A low-passed excitation gives a rounder, harp-like pluck than raw noise.
  OnePole soften;
  const float exciteCut = 1500.0f + 6000.0f * std::clamp(brightness, 0.0f, 1.0f);
  for (float& s : line) s = soften.Low(rng.Bipolar(), exciteCut);
  const float decay = 0.996f - 0.006f * (1.0f - std::clamp(brightness, 0.0f, 1.0f));
  Signal out(seconds);
  const Percussive env{0.003, seconds * 0.5, seconds};
  // The loop's first passes still carry the excitation's hiss; a gentle low-pass keeps the
  // pluck round instead of ticking.
  Svf round;
  const float roundCut = std::min(12000.0f, hz * 6.0f + 5000.0f * std::clamp(brightness, 0.0f, 1.0f));
  std::size_t pos = 0;
  float previous = 0.0f;
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const float current = line[pos];
    // Each pass replaces a sample with the damped mean of itself and the one before, so high
    // overtones fade first; at brightness 0.5 the factor is 0.993.
    line[pos] = decay * 0.5f * (current + previous);
    previous = current;
    pos = (pos + 1) % period;
    out[i] = round.Lowpass(current, roundCut) * env.At(static_cast<double>(i) / kSampleRate);
  }
  return out;
}

Signal PadNote(float hz, double length, double release, float cutoffHz) {
  const double seconds = length + release;
  // The attack takes at most half the held time, so a short note still reaches full level: 1 s
  // gives a 0.5 s attack, 3 s gives 0.6 s.
  const Adsr env{std::min(0.6, length * 0.5), 0.4, 0.8f, release, length};
  Oscillator saws[3] = {Oscillator(Wave::Saw, 0.0), Oscillator(Wave::Saw, 0.33), Oscillator(Wave::Saw, 0.71)};
  // At 440 Hz the outer saws sit about 1.5 Hz above and 1.7 Hz below the first, and beat slowly
  // against it.
  const float detune[3] = {1.0f, 1.0035f, 0.9962f};
  Svf filter;
  Signal out(seconds);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    float s = 0.0f;
    for (int v = 0; v < 3; ++v) s += saws[v].Next(hz * detune[v]);
    const float level = env.At(t);
    // The filter opens a little with the swell, as a soft string section does.
    out[i] = level * filter.Lowpass(s / 3.0f, cutoffHz * (0.6f + 0.4f * level));
  }
  return out;
}

Signal Tone(const ToneSettings& settings, const Shape& level, double seconds) {
  Oscillator osc(settings.Form);
  Oscillator vibrato(Wave::Sine);
  Svf soften;
  Signal out(seconds);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    float hz = settings.Pitch.At(t);
    if (settings.VibratoSemitones != 0.0f) {
      hz *= std::pow(2.0f, settings.VibratoSemitones * vibrato.Next(settings.VibratoHz) / 12.0f);
    }
    out[i] = level(t) * soften.Lowpass(osc.Next(hz), settings.ToneHz);
  }
  return out;
}

Signal Noise(const NoiseSettings& settings, const Shape& level, double seconds, Rng& rng) {
  Svf filter;
  Signal out(seconds);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // One Process call serves all three bands, since a second would advance the filter twice for
    // one sample.
    const SvfOut f = filter.Process(rng.Bipolar(), settings.Cutoff.At(t), settings.Q);
    float s = f.Low;
    if (settings.Band == NoiseBand::Band) s = f.Band / std::max(0.05f, settings.Q);
    if (settings.Band == NoiseBand::High) s = f.High;
    out[i] = level(t) * s;
  }
  return out;
}

Signal Thump(const Glide& pitch, const Percussive& level) {
  Oscillator osc(Wave::Sine);
  // The envelope sets the length, so its fade to 0 ends where the signal does.
  Signal out(level.Total);
  for (std::size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = level.At(t) * osc.Next(pitch.At(t));
  }
  return out;
}

}  // namespace pigmenta::synth
