#pragma once
// Music: the calm background loop heard under the whole game.

#include "synth/Signal.h"

namespace pigmenta::synth {

/// Length of the loop: 12 bars of 4/4 at 80 beats per minute.
inline constexpr double kMusicSeconds = 36.0;

/// Renders and finishes the background loop: soft chords, a round bass, a gentle plucked
/// arpeggio and a bell melody, with every note and its reverb ringing from the end back into
/// the start, so the loop repeats without a seam.
Signal RenderMusic();

}  // namespace pigmenta::synth
