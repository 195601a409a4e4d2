// Play sounds: the catapult, shells in flight and the entries they meet.

#include "synth/Reverb.h"
#include "synth/RecipeBook.h"

namespace pigmenta::synth::book {
namespace {

const RoomSettings kPlayRoom{0.45f, 0.45f, 0.15f};

}  // namespace

// Mixes a falling tone with a rising noise sweep, both scaled by p so they shift together. The
// room goes on last to cover both layers, and lengthens the signal by its tail.
Signal CatapultLaunch(int variant) {
  static constexpr float kPitch[3] = {1.0f, 1.1f, 0.92f};
  const float p = kPitch[(variant - 1) % 3];
  Rng rng(SeedFor("CATAPULT_LAUNCH", variant));
  // The band's snap: a rubbery low twang that drops as it lets go.
  ToneSettings twang;
  twang.Form = Wave::Triangle;
  // The drop is over at 0.14 s, half of the 0.28 s tone; the rest holds 85 * p Hz.
  twang.Pitch = {240.0f * p, 85.0f * p, 0.14};
  twang.ToneHz = 1400.0f;
  Signal out = Tone(twang, ShapeOf(Percussive{0.002, 0.07, 0.28}), 0.28);
  // The shell leaving: a whoosh rising in pitch.
  NoiseSettings whoosh{NoiseBand::Band, {700.0f * p, 3200.0f * p, 0.3}, 1.3f};
  out.Mix(Noise(whoosh, ShapeOf(Adsr{0.03, 0.08, 0.6f, 0.2, 0.12}), 0.34, rng), 0.01, 0.9f);
  AddRoom(out, kPlayRoom, 0.25);
  return out;
}

Signal CatapultDrag(int variant) {
  const float p = variant == 1 ? 1.0f : 1.08f;
  Rng rng(SeedFor("CATAPULT_DRAG", variant));
  // Rubber stretching: a low, rising creak with a fast wobble.
  ToneSettings creak;
  creak.Form = Wave::Saw;
  // Variant 2 runs from 113.4 to 189 Hz; ToneHz below is not scaled by p and stays the same for
  // both.
  creak.Pitch = {105.0f * p, 175.0f * p, 0.4, true, 0.8f};
  creak.VibratoHz = 19.0f;
  creak.VibratoSemitones = 0.35f;
  creak.ToneHz = 650.0f;
  Signal out = Tone(creak, ShapeOf(Adsr{0.06, 0.1, 0.7f, 0.12, 0.3}), 0.42);
  NoiseSettings grain{NoiseBand::Band, {900.0f, 1500.0f, 0.4}, 2.0f};
  out.Mix(Noise(grain, ShapeOf(Adsr{0.08, 0.1, 0.6f, 0.1, 0.3}), 0.4, rng), 0.0, 0.25f);
  return out;
}

Signal ShurikenLaunch(int variant) {
  const float p = variant == 1 ? 1.0f : 1.12f;
  Rng rng(SeedFor("SHURIKEN_LAUNCH", variant));
  NoiseSettings swish{NoiseBand::Band, {2500.0f * p, 6500.0f * p, 0.16}, 1.6f};
  Signal out = Noise(swish, ShapeOf(Adsr{0.015, 0.05, 0.5f, 0.12, 0.08}), 0.22, rng);
  out.Scale(0.7f);
  // The blade's ring: a high, airy metallic note.
  out.Mix(Bell(1760.0f * p, 0.5, 0.9f), 0.02, 0.3f);
  // 2637 / 1760 is about 1.5, so this quieter bell sits a fifth above the first, and multiplying
  // both by p keeps that interval.
  out.Mix(Bell(2637.0f * p, 0.35, 0.5f), 0.02, 0.12f);
  AddRoom(out, kPlayRoom, 0.3);
  return out;
}

// No random generator is involved: the variants differ only by p, which raises the pitches of the
// tone and the thump by 1.18 for variant 2.
Signal Bounce(int variant) {
  const float p = variant == 1 ? 1.0f : 1.18f;
  ToneSettings boing;
  boing.Form = Wave::Triangle;
  boing.Pitch = {190.0f * p, 430.0f * p, 0.07};
  boing.VibratoHz = 13.0f;
  boing.VibratoSemitones = 1.1f;
  boing.ToneHz = 2400.0f;
  Signal out = Tone(boing, ShapeOf(Percussive{0.002, 0.12, 0.42}), 0.42);
  out.Mix(Thump({260.0f * p, 120.0f * p, 0.05}, Percussive{0.001, 0.02, 0.08}), 0.0, 0.5f);
  AddRoom(out, kPlayRoom, 0.2);
  return out;
}

Signal Glue(int variant) {
  const float p = variant == 1 ? 1.0f : 0.85f;
  Rng rng(SeedFor("VFX_GLUE", variant));
  // A resonant filter closing over noise sounds wet and sticky.
  NoiseSettings squelch{NoiseBand::Low, {1900.0f * p, 240.0f * p, 0.24}, 5.0f};
  Signal out = Noise(squelch, ShapeOf(Adsr{0.01, 0.08, 0.6f, 0.12, 0.18}), 0.32, rng);
  out.Scale(0.6f);
  ToneSettings blup;
  blup.Pitch = {220.0f * p, 130.0f * p, 0.1};
  // The blup runs from 0.05 to 0.21 s, inside the 0.32 s squelch.
  out.Mix(Tone(blup, ShapeOf(Percussive{0.004, 0.05, 0.16}), 0.16), 0.05, 0.6f);
  AddRoom(out, kPlayRoom, 0.2);
  return out;
}

Signal Portal(int variant) {
  Rng rng(SeedFor("VFX_PORTAL", variant));
  ToneSettings warp;
  // Shape 1.4 delays the climb: halfway, at 0.25 s, the pitch before vibrato is about 457 Hz,
  // where a shape of 1 would have reached 547.
  warp.Pitch = {260.0f, 1150.0f, 0.5, true, 1.4f};
  warp.VibratoHz = 9.0f;
  warp.VibratoSemitones = 1.8f;
  const Adsr level{0.06, 0.2, 0.7f, 0.3, 0.45};
  Signal out = Tone(warp, ShapeOf(level), 0.75);
  ToneSettings fifth = warp;
  // Both ends are 1.5 times the first tone's, and time and shape match, so the layers stay a fifth
  // apart through the whole glide.
  fifth.Pitch = {390.0f, 1725.0f, 0.5, true, 1.4f};
  out.Mix(Tone(fifth, ShapeOf(level), 0.75), 0.0, 0.35f);
  NoiseSettings air{NoiseBand::Band, {500.0f, 4000.0f, 0.5}, 2.5f};
  out.Mix(Noise(air, ShapeOf(level), 0.75, rng), 0.0, 0.35f);
  AddRoom(out, {0.7f, 0.35f, 0.3f}, 0.6);
  return out;
}

Signal SpawnC4(int variant) {
  (void)variant;
  // A charge arming itself: a soft clack, then two short beeps.
  Signal out = Thump({500.0f, 180.0f, 0.03}, Percussive{0.001, 0.012, 0.05});
  ToneSettings beep;
  beep.Form = Wave::Square;
  beep.Pitch = {1318.5f, 1318.5f, 1.0};
  beep.ToneHz = 2600.0f;
  const Shape level = ShapeOf(Adsr{0.004, 0.02, 0.7f, 0.02, 0.045});
  out.Mix(Tone(beep, level, 0.07), 0.05, 0.35f);
  // The first beep ends at 0.12 s, which leaves a gap of 0.04 s before this one.
  out.Mix(Tone(beep, level, 0.07), 0.16, 0.35f);
  AddRoom(out, kPlayRoom, 0.2);
  return out;
}

}  // namespace pigmenta::synth::book
