// Explosions, breaking pieces and the bomb's fuse: full but round, never a harsh crack.

#include <cmath>

#include "synth/Filter.h"
#include "synth/Finish.h"
#include "synth/Reverb.h"
#include "synth/RecipeBook.h"

namespace pigmenta::synth::book {
namespace {

const RoomSettings kBlastRoom{0.6f, 0.5f, 0.2f};

void Saturate(Signal& signal, float drive) {
  for (float& s : signal.Samples) s = SoftClip(s * drive) / drive;
}

}  // namespace

Signal HotExplosion(int variant) {
  static constexpr float kPitch[3] = {1.0f, 0.88f, 1.14f};
  const float p = kPitch[(variant - 1) % 3];
  Rng rng(SeedFor("VFX_HOT_EPLOSION", variant));
  Signal out = Thump({130.0f * p, 38.0f * p, 0.35, true, 0.6f}, Percussive{0.003, 0.2, 0.95});
  NoiseSettings body{NoiseBand::Low, {3800.0f * p, 260.0f, 0.7, true, 0.5f}, 0.9f};
  out.Mix(Noise(body, ShapeOf(Percussive{0.004, 0.22, 1.1}), 1.1, rng), 0.0, 0.9f);
  // Embers: a few soft crackles scattered through the first moments.
  for (int i = 0; i < 7; ++i) {
    NoiseSettings crackle{NoiseBand::Band, {rng.Range(1200.0f, 2600.0f), 900.0f, 0.03}, 1.5f};
    out.Mix(Noise(crackle, ShapeOf(Percussive{0.0008, 0.008, 0.04}), 0.04, rng), rng.Range(0.05f, 0.45f),
            rng.Range(0.15f, 0.3f));
  }
  Saturate(out, 1.6f);
  AddRoom(out, kBlastRoom, 0.5);
  return out;
}

Signal ColdExplosion(int variant) {
  Rng rng(SeedFor("VFX_COLD_EXPLOSION", variant));
  NoiseSettings burst{NoiseBand::Band, {5200.0f, 1400.0f, 0.5}, 0.9f};
  Signal out = Noise(burst, ShapeOf(Percussive{0.003, 0.16, 0.8}), 0.8, rng);
  Svf soften;
  for (float& s : out.Samples) s = soften.Lowpass(s, 8000.0f);
  out.Mix(Thump({95.0f, 48.0f, 0.2}, Percussive{0.003, 0.12, 0.5}), 0.0, 0.55f);
  // Ice crystals: bright pings on a pentatonic scale, so they chime rather than jar.
  for (int i = 0; i < 9; ++i) {
    const float hz = MidiToHz(Pentatonic(91, rng.Index(8)));
    out.Mix(Bell(hz, rng.Range(0.2f, 0.4f), 0.8f), rng.Range(0.01f, 0.35f), rng.Range(0.08f, 0.18f));
  }
  AddRoom(out, {0.7f, 0.3f, 0.25f}, 0.6);
  return out;
}

Signal PieceExplFew(int variant) {
  // Each variant its own pitch: several pieces breaking in a row play a little tune.
  static constexpr int kSteps[4] = {0, 2, 3, 5};
  Rng rng(SeedFor("VFX_PIECE_EXPL_FEW", variant));
  const float hz = MidiToHz(Pentatonic(79, kSteps[(variant - 1) % 4]));
  Signal out = Bell(hz, 0.2, 0.6f);
  out.Mix(Thump({hz * 0.5f, hz * 0.25f, 0.03}, Percussive{0.001, 0.012, 0.05}), 0.0, 0.5f);
  NoiseSettings crack{NoiseBand::High, {3000.0f, 3000.0f, 1.0}, 0.8f};
  out.Mix(Noise(crack, ShapeOf(Percussive{0.0005, 0.006, 0.03}), 0.03, rng), 0.0, 0.25f);
  AddRoom(out, {0.4f, 0.5f, 0.15f}, 0.15);
  return out;
}

Signal PieceExplMany(int variant) {
  Rng rng(SeedFor("VFX_PIECE_EXPL_MANY", variant));
  NoiseSettings crumble{NoiseBand::Low, {2500.0f, 500.0f, 0.5}, 0.8f};
  Signal out = Noise(crumble, ShapeOf(Percussive{0.004, 0.15, 0.6}), 0.6, rng);
  out.Scale(0.6f);
  const int pops = 11 + variant;
  for (int i = 0; i < pops; ++i) {
    const double at = 0.35 * (static_cast<double>(i) / pops) + rng.Range(0.0f, 0.03f);
    const float hz = MidiToHz(Pentatonic(74, rng.Index(9)));
    out.Mix(Bell(hz, 0.16, 0.5f), at, rng.Range(0.25f, 0.45f) * (1.0f - 0.5f * static_cast<float>(at)));
  }
  AddRoom(out, {0.5f, 0.5f, 0.18f}, 0.3);
  return out;
}

Signal DebrisWhoosh(int variant) {
  const float p = variant == 1 ? 1.0f : 0.85f;
  Rng rng(SeedFor("VFX_DEBRIS_WHOOSH", variant));
  NoiseSettings air{NoiseBand::Band, {650.0f * p, 2300.0f * p, 0.25, true, 0.7f}, 1.4f};
  Signal out = Noise(air, ShapeOf(Adsr{0.14, 0.08, 0.8f, 0.26, 0.2}), 0.5, rng);
  AddRoom(out, kBlastRoom, 0.25);
  return out;
}

Signal BombLoop(int variant) {
  // A lit fuse: a steady hiss with sparks, and a soft tick every half second for suspense.
  constexpr double kLoop = 2.0;
  constexpr double kOverrun = 0.25;
  Rng rng(SeedFor("BOMB_LOOP", variant));
  // The hiss flickers six times a second: a whole number of flickers per loop keeps it seamless.
  const auto flicker = [](double t) { return 0.8f + 0.2f * static_cast<float>(std::sin(2.0 * kPi * 6.0 * t)); };
  NoiseSettings hiss{NoiseBand::Band, {3400.0f, 3400.0f, 1.0}, 0.9f};
  Signal texture = Noise(hiss, flicker, kLoop + kOverrun, rng);
  Svf soften;
  for (float& x : texture.Samples) x = 0.22f * soften.Lowpass(x, 6500.0f);
  Signal loop = CrossfadeLoop(texture, kLoop);
  for (int i = 0; i < 26; ++i) {
    NoiseSettings spark{NoiseBand::Band, {rng.Range(2500.0f, 6000.0f), 2000.0f, 0.02}, 2.0f};
    const Signal pop = Noise(spark, ShapeOf(Percussive{0.0005, 0.005, 0.03}), 0.03, rng);
    loop.MixWrapped(pop, SamplesFor(rng.Range(0.0f, static_cast<float>(kLoop))), rng.Range(0.3f, 0.7f));
  }
  for (int i = 0; i < 4; ++i) {
    const Signal tick = Thump({1900.0f, 1100.0f, 0.02}, Percussive{0.0008, 0.01, 0.05});
    loop.MixWrapped(tick, SamplesFor(0.25 + 0.5 * i), i % 2 == 0 ? 0.6f : 0.45f);
  }
  AddRoomLooped(loop, {0.35f, 0.5f, 0.15f});
  return loop;
}

}  // namespace pigmenta::synth::book
