#pragma once
// Finish: the mastering every rendered sound goes through before it is written, so each file
// meets the same rules: no DC, no clipping, and no click where it starts, ends or loops.

#include "synth/Signal.h"

namespace pigmenta::synth {

/// The highest peak of every finished sound (about -1 dBFS). Finishing first normalises to it;
/// the sounds are then balanced against each other by loudness (Loudness.h), never above it.
inline constexpr float kFinishedPeak = 0.89f;

/// Trims the silent tail (below -60 dB of the peak), removes DC, fades the first 2 ms in and
/// the last 15 ms out along a raised cosine, and normalises to kFinishedPeak. A silent input
/// stays silent (and is then caught by the tests, never written as noise).
void FinishOneShot(Signal& signal);

/// Removes DC and normalises a loop without touching its ends: it must already be periodic
/// (rendered with MixWrapped and AddRoomLooped), so its end runs into its start unbroken.
void FinishLoop(Signal& loop);

/// Soft saturation: near linear for small values, rounding peaks off instead of clipping them.
float SoftClip(float x);

}  // namespace pigmenta::synth
