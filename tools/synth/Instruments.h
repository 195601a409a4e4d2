#pragma once
// Instruments: the voices every recipe and the music are built from. Each call renders one
// note into a fresh Signal that starts at its first sample and ends silent.

#include <functional>

#include "synth/Envelope.h"
#include "synth/Oscillator.h"
#include "synth/Rng.h"
#include "synth/Signal.h"

namespace pigmenta::synth {

/// Level over time, in seconds from the note's start: an Adsr, a Percussive or any curve.
using Shape = std::function<float(double)>;

/// Tuned struck bar (between a glockenspiel and a marimba): a few partials with their own
/// decays. `brightness` in [0, 1] raises the upper partials. Lasts `seconds`.
Signal Bell(float hz, double seconds, float brightness = 0.5f);

/// Plucked string (Karplus-Strong) with a soft attack; `brightness` in [0, 1]. Lasts `seconds`.
Signal Pluck(float hz, double seconds, Rng& rng, float brightness = 0.5f);

/// A sustained, mellow chord tone: three detuned saws through a low-pass at `cutoffHz`,
/// held for `length` seconds then released over `release` seconds.
Signal PadNote(float hz, double length, double release, float cutoffHz);

/// A pitched tone shaped by `level`, lasting `seconds`. `vibratoHz`/`vibratoSemitones` add a
/// gentle wobble; the wave is softened by a low-pass at `toneHz`.
struct ToneSettings {
  Wave Form = Wave::Sine;
  Glide Pitch{440.0f, 440.0f, 1.0};
  float VibratoHz = 0.0f;
  float VibratoSemitones = 0.0f;
  float ToneHz = 8000.0f;
};
Signal Tone(const ToneSettings& settings, const Shape& level, double seconds);

/// Which side of the cutoff a noise keeps.
enum class NoiseBand { Low, Band, High };

/// Filtered white noise whose cutoff follows `cutoff`, shaped by `level`, lasting `seconds`.
struct NoiseSettings {
  NoiseBand Band = NoiseBand::Low;
  Glide Cutoff{2000.0f, 2000.0f, 1.0};
  float Q = 0.707f;
};
Signal Noise(const NoiseSettings& settings, const Shape& level, double seconds, Rng& rng);

/// A deep, round impact: a sine whose pitch falls along `pitch`, with a struck envelope.
Signal Thump(const Glide& pitch, const Percussive& level);

/// `Adsr` and `Percussive` as a Shape.
Shape ShapeOf(const Adsr& adsr);
Shape ShapeOf(const Percussive& perc);

}  // namespace pigmenta::synth
