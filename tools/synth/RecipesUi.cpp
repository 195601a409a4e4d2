// Interface sounds: short, soft and bright, so they never tire with repetition.

#include "synth/Reverb.h"
#include "synth/RecipeBook.h"
#include "synth/Voice.h"

namespace pigmenta::synth::book {
namespace {

const RoomSettings kSmallRoom{0.35f, 0.5f, 0.18f};

}  // namespace

// The modulo keeps the table index in range for any positive variant; 4 would reuse the first
// pitch. Only the tick draws on rng, so the pop depends on p alone.
Signal UiClick(int variant) {
  static constexpr float kPitch[3] = {1.0f, 1.12f, 0.89f};
  const float p = kPitch[(variant - 1) % 3];
  Rng rng(SeedFor("UI_CLICK", variant));
  ToneSettings pop;
  // Falls within 0.03 s and then holds: variant 2 goes from 1680 to about 694 Hz.
  pop.Pitch = {1500.0f * p, 620.0f * p, 0.03};
  Signal out = Tone(pop, ShapeOf(Percussive{0.001, 0.018, 0.09}), 0.09);
  NoiseSettings tick{NoiseBand::Band, {3200.0f * p, 2400.0f * p, 0.01}, 2.0f};
  out.Mix(Noise(tick, ShapeOf(Percussive{0.0005, 0.004, 0.03}), 0.03, rng), 0.0, 0.35f);
  AddRoom(out, kSmallRoom, 0.12);
  return out;
}

Signal ShowUi(int variant) {
  Rng rng(SeedFor("SHOW_UI", variant));
  NoiseSettings swoosh{NoiseBand::Band, {450.0f, 2600.0f, 0.22}, 1.4f};
  Signal out = Noise(swoosh, ShapeOf(Adsr{0.08, 0.05, 0.8f, 0.12, 0.12}), 0.26, rng);
  // Halves the swoosh before the bells go in, so their mix levels are not halved with it.
  out.Scale(0.5f);
  out.Mix(Bell(MidiToHz(81.0f), 0.35, 0.3f), 0.11, 0.55f);
  out.Mix(Bell(MidiToHz(88.0f), 0.3, 0.2f), 0.15, 0.3f);
  AddRoom(out, kSmallRoom, 0.25);
  return out;
}

Signal Buy(int variant) {
  Rng rng(SeedFor("BUY", variant));
  Signal out;
  out.Mix(Bell(MidiToHz(83.0f), 0.45, 0.7f), 0.0, 0.8f);   // B5
  out.Mix(Bell(MidiToHz(88.0f), 0.7, 0.7f), 0.085, 1.0f);  // E6
  // An octave above the first bell and a fifth above the second, struck together with the second
  // at a quarter of its level.
  out.Mix(Bell(MidiToHz(95.0f), 0.5, 0.3f), 0.085, 0.25f);
  NoiseSettings shimmer{NoiseBand::High, {7000.0f, 9000.0f, 0.3}, 0.7f};
  out.Mix(Noise(shimmer, ShapeOf(Percussive{0.002, 0.06, 0.3}), 0.3, rng), 0.08, 0.12f);
  AddRoom(out, kSmallRoom, 0.3);
  return out;
}

// Variant 2 is the same pair raised by two semitones, 81 and 86 instead of 79 and 84; nothing is
// drawn at random here.
Signal ResAdded(int variant) {
  // Two notes a fourth apart: a little "ba-ding" as the icons land.
  const float root = variant == 1 ? 79.0f : 81.0f;
  Signal out;
  out.Mix(Bell(MidiToHz(root), 0.3, 0.6f), 0.0, 0.7f);
  out.Mix(Bell(MidiToHz(root + 5.0f), 0.55, 0.6f), 0.07, 1.0f);
  AddRoom(out, kSmallRoom, 0.3);
  return out;
}

Signal Bonus(int variant) {
  Rng rng(SeedFor("VFX_BONUS", variant));
  Signal out;
  for (int i = 0; i < 5; ++i) {
    // Steps -2, 0, 2, 4, 6 give notes 79, 84, 88, 93, 98; the first falls into the octave below
    // the root. Each bell comes 0.045 s later and 0.08 louder, from 0.6 up to 0.92.
    out.Mix(Bell(MidiToHz(Pentatonic(84, i * 2 - 2)), 0.4, 0.6f), 0.045 * i, 0.6f + 0.08f * i);
  }
  NoiseSettings sparkle{NoiseBand::High, {6000.0f, 10000.0f, 0.3}, 0.9f};
  out.Mix(Noise(sparkle, ShapeOf(Adsr{0.05, 0.1, 0.5f, 0.25, 0.15}), 0.4, rng), 0.0, 0.1f);
  AddRoom(out, {0.55f, 0.4f, 0.25f}, 0.5);
  return out;
}

Signal ExclamationVoice(int variant) {
  using namespace vowels;
  std::vector<VoicePoint> points;
  // Within each list the times rise from 0, and the last value of a point is 0 at both ends, so
  // keep both when changing a word.
  switch ((variant - 1) % 3) {
    case 0:  // "wow!": rounded lips opening and closing, pitch up and down
      points = {{0.0, U, 420.0f, 0.0f},  {0.05, U, 440.0f, 0.7f}, {0.16, A, 560.0f, 1.0f},
                {0.32, O, 500.0f, 0.9f}, {0.42, U, 430.0f, 0.5f}, {0.5, U, 400.0f, 0.0f}};
      break;
    case 1:  // "yay!": bright and rising
      points = {{0.0, I, 470.0f, 0.0f},  {0.04, I, 480.0f, 0.6f}, {0.13, E, 560.0f, 1.0f},
                {0.3, A, 640.0f, 0.95f}, {0.42, E, 660.0f, 0.6f}, {0.52, I, 620.0f, 0.0f}};
      break;
    default:  // "ooh!": a warm, admiring slide
      points = {{0.0, O, 380.0f, 0.0f}, {0.06, O, 400.0f, 0.8f}, {0.25, O, 520.0f, 1.0f},
                {0.45, U, 470.0f, 0.7f}, {0.58, U, 440.0f, 0.0f}};
      break;
  }
  Signal out = Sing(points);
  AddRoom(out, {0.45f, 0.5f, 0.2f}, 0.3);
  return out;
}

}  // namespace pigmenta::synth::book
