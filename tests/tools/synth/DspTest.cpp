// The building blocks whose promises the recipes rely on: notes that end in silence, glides
// that land on their target, loops that wrap, scales that stay in key.

#include <gtest/gtest.h>

#include <cmath>

#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/Instruments.h"
#include "synth/Oscillator.h"
#include "synth/RecipeBook.h"
#include "synth/Rng.h"

namespace pigmenta::synth {
namespace {

TEST(Envelope, StartsAndEndsAtExactlyZero) {
  const Adsr adsr{0.01, 0.05, 0.6f, 0.2, 0.3};
  EXPECT_EQ(adsr.At(0.0), 0.0f);
  EXPECT_EQ(adsr.At(adsr.Total()), 0.0f);
  EXPECT_EQ(adsr.At(adsr.Total() + 1.0), 0.0f);
  EXPECT_EQ(adsr.At(-0.1), 0.0f);
  EXPECT_NEAR(adsr.At(0.2), 0.6f, 1e-6f);
  const Percussive perc{0.002, 0.1, 0.5};
  EXPECT_EQ(perc.At(0.0), 0.0f);
  EXPECT_EQ(perc.At(0.5), 0.0f);
  EXPECT_LT(perc.At(0.4999), 1e-3f);
}

TEST(Envelope, AReleaseBeforeTheAttackEndsDoesNotJump) {
  // A note shorter than its attack releases from where it got to, not from full level.
  const Adsr adsr{0.1, 0.05, 0.8f, 0.1, 0.02};
  const float atRelease = adsr.At(0.02);
  EXPECT_LT(atRelease, 0.2f);
  EXPECT_LE(adsr.At(0.021), atRelease);
}

TEST(Glide, LandsOnItsTargetAndHolds) {
  struct Case {
    Glide G;
    double T;
    float Expected;
  };
  const Case cases[] = {
      {{100.0f, 400.0f, 1.0}, 0.0, 100.0f},  {{100.0f, 400.0f, 1.0}, 0.5, 200.0f},  // an octave halfway
      {{100.0f, 400.0f, 1.0}, 2.0, 400.0f},  {{1.0f, -1.0f, 1.0, false}, 0.5, 0.0f},
      {{100.0f, 400.0f, 0.0}, 0.0, 400.0f},  {{0.0f, 10.0f, 1.0}, 0.5, 5.0f},      // no log of 0
  };
  for (const Case& c : cases) EXPECT_NEAR(c.G.At(c.T), c.Expected, 1e-3f) << c.G.From << "->" << c.G.To << " @" << c.T;
}

TEST(Pentatonic, StepsThroughTheScaleAcrossOctaves) {
  struct Case {
    int Step;
    float Midi;
  };
  const Case cases[] = {{0, 60}, {1, 62}, {4, 69}, {5, 72}, {7, 76}, {-1, 57}, {-5, 48}, {-6, 45}};
  for (const Case& c : cases) EXPECT_EQ(book::Pentatonic(60, c.Step), c.Midi) << c.Step;
}

TEST(Signal, MixWrappedRingsFromTheEndIntoTheStart) {
  Signal loop(10.0 / kSampleRate);
  Signal note;
  note.Samples = {1.0f, 2.0f, 3.0f, 4.0f};
  loop.MixWrapped(note, 8);
  EXPECT_EQ(loop.Size(), 10u);
  EXPECT_EQ(loop[8], 1.0f);
  EXPECT_EQ(loop[9], 2.0f);
  EXPECT_EQ(loop[0], 3.0f);
  EXPECT_EQ(loop[1], 4.0f);
}

TEST(CrossfadeLoop, TheSeamIsAsSmoothAsTheSignal) {
  // A tone that does not fit the loop length a whole number of times: cut plainly it would jump.
  Signal tone(0.6);
  Oscillator osc(Wave::Sine);
  for (float& s : tone.Samples) s = osc.Next(441.7f);
  const Signal loop = book::CrossfadeLoop(tone, 0.5);
  ASSERT_EQ(loop.Size(), SamplesFor(0.5));
  const float seam = std::fabs(loop[0] - loop[loop.Size() - 1]);
  const float step = 2.0f * static_cast<float>(kPi) * 441.7f / kSampleRate;  // a sine's largest step
  EXPECT_LE(seam, step * 1.01f);
}

TEST(Rng, SameSeedSameDrawsAndDrawsStayInRange) {
  Rng a(SeedFor("UI_CLICK", 1));
  Rng b(SeedFor("UI_CLICK", 1));
  Rng c(SeedFor("UI_CLICK", 2));
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.Unit();
    EXPECT_EQ(x, b.Unit());
    differs = differs || x != c.Unit();
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    const int k = a.Index(7);
    b.Index(7);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 7);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Index(0), 0);
}

TEST(Instruments, NotesEndInSilence) {
  Rng rng(1);
  const Signal notes[] = {Bell(880.0f, 0.4), Pluck(220.0f, 0.5, rng), PadNote(330.0f, 0.3, 0.3, 2000.0f),
                          Thump({120.0f, 40.0f, 0.2}, Percussive{0.002, 0.1, 0.4})};
  for (const Signal& n : notes) {
    ASSERT_GT(n.Size(), 0u);
    EXPECT_GT(n.Peak(), 0.05f);
    EXPECT_LT(std::fabs(n[n.Size() - 1]), 1e-3f);
  }
}

TEST(Svf, StaysStableWhileItsCutoffSweeps) {
  Svf filter;
  Rng rng(7);
  float peak = 0.0f;
  for (int i = 0; i < kSampleRate; ++i) {
    const float cutoff = 100.0f + 19000.0f * static_cast<float>(std::fabs(std::sin(i * 0.01)));
    peak = std::max(peak, std::fabs(filter.Lowpass(rng.Bipolar(), cutoff, 8.0f)));
  }
  EXPECT_TRUE(std::isfinite(peak));
  EXPECT_LT(peak, 20.0f);
}

}  // namespace
}  // namespace pigmenta::synth
