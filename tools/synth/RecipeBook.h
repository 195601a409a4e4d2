#pragma once
// RecipeBook: the render function of every sound type, grouped by where the game plays them
// (RecipesUi.cpp, RecipesPlay.cpp, RecipesBlast.cpp, RecipesLevel.cpp), and the small helpers
// the recipes share. Internal to the synth.

#include "synth/Instruments.h"
#include "synth/Signal.h"

namespace pigmenta::synth::book {

// RecipesUi.cpp
Signal UiClick(int variant);
Signal ShowUi(int variant);
Signal Buy(int variant);
Signal ResAdded(int variant);
Signal Bonus(int variant);
Signal ExclamationVoice(int variant);

// RecipesPlay.cpp
Signal CatapultLaunch(int variant);
Signal CatapultDrag(int variant);
Signal ShurikenLaunch(int variant);
Signal Bounce(int variant);
Signal Glue(int variant);
Signal Portal(int variant);
Signal SpawnC4(int variant);

// RecipesBlast.cpp
Signal HotExplosion(int variant);
Signal ColdExplosion(int variant);
Signal PieceExplFew(int variant);
Signal PieceExplMany(int variant);
Signal DebrisWhoosh(int variant);
Signal BombLoop(int variant);

// RecipesLevel.cpp
Signal LevelAppear(int variant);
Signal LevelDisappear(int variant);
Signal LevelStart(int variant);
Signal Rays(int variant);

/// MIDI note of step `step` of the major pentatonic scale on `rootMidi` (steps may be negative
/// or beyond one octave). Random pitches drawn from it always sound consonant together.
float Pentatonic(int rootMidi, int step);

/// `signal` folded into a seamless loop of `loopSeconds`: whatever runs past the loop's end is
/// crossfaded (equal power) into its start. A signal no longer than the loop is padded instead.
Signal CrossfadeLoop(const Signal& signal, double loopSeconds);

}  // namespace pigmenta::synth::book
