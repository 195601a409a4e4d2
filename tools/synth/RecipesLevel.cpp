// Level moments: the picture appearing and leaving, the start of play, the light rays.

#include "synth/Reverb.h"
#include "synth/RecipeBook.h"

namespace pigmenta::synth::book {
namespace {

const RoomSettings kHall{0.75f, 0.35f, 0.3f};

}  // namespace

Signal LevelAppear(int variant) {
  Rng rng(SeedFor("LEVEL_APPEAR", variant));
  Signal out;
  // A C major chord swelling underneath a rising sparkle of bells.
  for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) out.Mix(PadNote(MidiToHz(note), 0.7, 0.6, 2200.0f), 0.0, 0.22f);
  static constexpr float kRun[7] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f, 91.0f, 96.0f};
  for (int i = 0; i < 7; ++i) out.Mix(Bell(MidiToHz(kRun[i]), 0.6, 0.5f), 0.07 * i, 0.45f - 0.03f * i);
  NoiseSettings rise{NoiseBand::Band, {800.0f, 7000.0f, 0.6}, 1.5f};
  out.Mix(Noise(rise, ShapeOf(Adsr{0.4, 0.1, 0.6f, 0.4, 0.5}), 0.9, rng), 0.0, 0.12f);
  AddRoom(out, kHall, 0.9);
  return out;
}

Signal LevelDisappear(int variant) {
  Rng rng(SeedFor("LEVEL_DISAPPEAR", variant));
  Signal out;
  static constexpr float kRun[6] = {91.0f, 88.0f, 84.0f, 79.0f, 76.0f, 72.0f};
  for (int i = 0; i < 6; ++i) out.Mix(Bell(MidiToHz(kRun[i]), 0.5, 0.4f), 0.06 * i, 0.4f);
  NoiseSettings fall{NoiseBand::Band, {5000.0f, 600.0f, 0.6}, 1.5f};
  out.Mix(Noise(fall, ShapeOf(Adsr{0.05, 0.1, 0.7f, 0.35, 0.3}), 0.7, rng), 0.0, 0.18f);
  AddRoom(out, kHall, 0.8);
  return out;
}

Signal LevelStart(int variant) {
  Rng rng(SeedFor("LEVEL_START", variant));
  Signal out;
  // "Ta-da": a two-note pick-up into a bright chord.
  out.Mix(Pluck(MidiToHz(67.0f), 0.25, rng, 0.6f), 0.0, 0.5f);
  out.Mix(Bell(MidiToHz(79.0f), 0.25, 0.5f), 0.0, 0.35f);
  out.Mix(Pluck(MidiToHz(72.0f), 0.25, rng, 0.6f), 0.11, 0.5f);
  out.Mix(Bell(MidiToHz(84.0f), 0.25, 0.5f), 0.11, 0.35f);
  for (float note : {76.0f, 79.0f, 84.0f, 88.0f}) {
    out.Mix(Bell(MidiToHz(note), 0.9, 0.6f), 0.24, 0.3f);
    out.Mix(Pluck(MidiToHz(note - 12.0f), 0.8, rng, 0.5f), 0.24, 0.25f);
  }
  AddRoom(out, kHall, 0.7);
  return out;
}

Signal Rays(int variant) {
  Rng rng(SeedFor("VFX_RAYS", variant));
  Signal out;
  // A shimmering major-seventh chord, slowly swelling, with glints on top.
  for (float note : {72.0f, 76.0f, 79.0f, 83.0f}) out.Mix(PadNote(MidiToHz(note), 0.9, 0.8, 3200.0f), 0.0, 0.25f);
  for (int i = 0; i < 8; ++i) {
    const float hz = MidiToHz(Pentatonic(96, rng.Index(5)));
    out.Mix(Bell(hz, 0.4, 0.3f), 0.15 + 0.12 * i + rng.Range(0.0f, 0.05f), 0.12f);
  }
  AddRoom(out, kHall, 1.0);
  return out;
}

}  // namespace pigmenta::synth::book
