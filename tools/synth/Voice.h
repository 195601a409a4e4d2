#pragma once
// Voice: a small formant singer for the cheerful exclamations ("wow!", "yay!"). A buzzing
// glottal tone is shaped by three resonances that move from vowel to vowel.

#include <vector>

#include "synth/Signal.h"

namespace pigmenta::synth {

/// The three resonances of a vowel, in Hz, for a small, bright cartoon voice.
struct Vowel {
  float F1;
  float F2;
  float F3;
};

namespace vowels {
inline constexpr Vowel A{950.0f, 1450.0f, 2900.0f};
inline constexpr Vowel E{600.0f, 2250.0f, 3100.0f};
inline constexpr Vowel I{380.0f, 2700.0f, 3400.0f};
inline constexpr Vowel O{560.0f, 950.0f, 2800.0f};
inline constexpr Vowel U{380.0f, 800.0f, 2700.0f};
}  // namespace vowels

/// One point of a syllable: at `At` seconds the voice sings `Sound` at `Hz`, at `Level`
/// (0..1). Between points everything glides smoothly.
struct VoicePoint {
  double At;
  Vowel Sound;
  float Hz;
  float Level;
};

/// Sings through `points` (sorted by time, at least two; the first and last level should be 0).
/// Returns silence for fewer than two points.
Signal Sing(const std::vector<VoicePoint>& points);

}  // namespace pigmenta::synth
