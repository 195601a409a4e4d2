#pragma once
// Loudness: how loud a finished sound is heard, and the level each kind of sound is mastered
// to. Peaks say little about loudness (a click and an explosion both peak at full scale), so
// sounds are balanced by the RMS of their loudest 200 ms, close to how the ear integrates a
// short sound. The targets put impacts on top, events under them, the interface under those,
// and what repeats (every pull of the catapult, every broken piece) or loops at the bottom,
// so what a player hears all the time never tires.

#include "synth/Signal.h"

namespace pigmenta::synth {

/// What a sound is for, which decides how loud it is mastered.
enum class SoundKind {
  Impact,     // explosions: the payoff of a shot
  Event,      // one-off moments: a launch, a big break (it lands on an explosion), a portal,
              // a reward, the praise voice
  Interface,  // clicks and panels appearing
  Repeat,     // heard many times a minute: the catapult's stretch, each piece, the debris
  Loop,       // held under play for seconds: the bomb's fuse
};

/// The loudness every sound of `kind` is mastered to, dB relative to full scale.
float TargetLoudnessDb(SoundKind kind);

/// The window the loudness is measured over, seconds.
inline constexpr double kLoudnessWindowSeconds = 0.2;

/// RMS of the loudest kLoudnessWindowSeconds (of the whole sound when it is shorter), in dB
/// relative to full scale; -120 for silence.
float LoudnessDb(const Signal& signal);

/// Brings `signal` to `targetDb` loudness with one gain, rounding any peak the gain would push
/// over kFinishedPeak off with a soft knee instead of clipping it. Silence stays silent; a
/// periodic loop stays periodic and silent ends stay silent (the knee maps 0 to 0).
void MatchLoudness(Signal& signal, float targetDb);

}  // namespace pigmenta::synth
