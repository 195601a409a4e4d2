// Loudness as the mix is balanced by: the RMS of the loudest 200 ms, and the mastering that
// brings a sound to its kind's level without clipping.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "synth/Finish.h"
#include "synth/Loudness.h"

namespace pigmenta::synth {
namespace {

Signal Sine(double seconds, float amplitude, double hz = 440.0) {
  Signal s(seconds);
  for (std::size_t i = 0; i < s.Size(); ++i) {
    s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kSampleRate));
  }
  return s;
}

TEST(Loudness, IsTheRmsOfTheLoudestWindow) {
  EXPECT_NEAR(LoudnessDb(Sine(1.0, 0.5f)), 20.0f * std::log10(0.5f / std::sqrt(2.0f)), 0.05f);
  // A tail does not make a sound quieter; a sound shorter than the window counts as itself.
  Signal tailed = Sine(0.3, 0.5f);
  tailed.Mix(Signal(2.0), 0.3);
  EXPECT_NEAR(LoudnessDb(tailed), LoudnessDb(Sine(1.0, 0.5f)), 0.05f);
  EXPECT_NEAR(LoudnessDb(Sine(0.05, 0.5f)), LoudnessDb(Sine(1.0, 0.5f)), 0.1f);
  EXPECT_EQ(LoudnessDb(Signal()), -120.0f);
  EXPECT_EQ(LoudnessDb(Signal(0.5)), -120.0f);
}

TEST(Loudness, MasteringReachesTheTargetWithoutClippingEvenForPeakySounds) {
  struct Case {
    const char* Name;
    Signal Sound;
    float TargetDb;
  };
  // Bursts of 5 ms every 50 ms: peaks far above their RMS, so the level asked for needs the
  // limiter to round them off.
  Signal clicks = Sine(1.0, 0.3f);
  for (std::size_t i = 0; i < clicks.Size(); ++i) {
    if (i % 2205 >= 220) clicks[i] = 0.0f;
  }
  const Case cases[] = {
      {"quiet sine made louder", Sine(0.5, 0.01f), -13.0f},
      {"loud sine made quieter", Sine(0.5, 0.9f), -25.0f},
      {"bursts pushed into the limiter", clicks, -16.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Signal s = c.Sound;
    MatchLoudness(s, c.TargetDb);
    EXPECT_NEAR(LoudnessDb(s), c.TargetDb, 0.25f);
    EXPECT_LE(s.Peak(), kFinishedPeak + 1e-5f);
    EXPECT_EQ(s[0], 0.0f) << "a silent start stays silent";
  }
  Signal silence(0.5);
  MatchLoudness(silence, -13.0f);
  EXPECT_EQ(silence.Peak(), 0.0f);
}

TEST(Loudness, ImpactsAreLoudestAndWhatRepeatsOrLoopsIsQuietest) {
  const SoundKind fromLoudest[] = {SoundKind::Impact, SoundKind::Event, SoundKind::Interface, SoundKind::Repeat,
                                   SoundKind::Loop};
  for (std::size_t i = 1; i < std::size(fromLoudest); ++i) {
    EXPECT_GT(TargetLoudnessDb(fromLoudest[i - 1]), TargetLoudnessDb(fromLoudest[i]));
  }
  EXPECT_LE(TargetLoudnessDb(SoundKind::Impact), -6.0f) << "room left for sounds that overlap";
}

}  // namespace
}  // namespace pigmenta::synth
