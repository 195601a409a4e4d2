// The background music loop: long enough not to nag, seamless where it repeats, same bytes
// on every render.

#include <gtest/gtest.h>

#include <cmath>

#include "synth/Finish.h"
#include "synth/Music.h"
#include "synth/Wav.h"
#include "tools/synth/LoopChecks.h"

namespace pigmenta::synth {
namespace {

class MusicLoop : public ::testing::Test {
 protected:
  // Rendering takes a moment; every check reads the same render.
  static void SetUpTestSuite() { music_ = new Signal(RenderMusic()); }
  static void TearDownTestSuite() {
    delete music_;
    music_ = nullptr;
  }
  static const Signal& Music() { return *music_; }

  static Signal Window(double from, double seconds) {
    Signal w;
    const std::size_t begin = SamplesFor(from);
    w.Samples.assign(Music().Samples.begin() + static_cast<long>(begin),
                     Music().Samples.begin() + static_cast<long>(begin + SamplesFor(seconds)));
    return w;
  }

 private:
  static Signal* music_;
};

Signal* MusicLoop::music_ = nullptr;

TEST_F(MusicLoop, LastsHalfAMinuteToAMinute) {
  EXPECT_GE(Music().Seconds(), 30.0);
  EXPECT_LE(Music().Seconds(), 60.0);
  EXPECT_DOUBLE_EQ(Music().Seconds(), kMusicSeconds);
}

TEST_F(MusicLoop, IsAudibleAndUnclipped) {
  EXPECT_LE(Music().Peak(), kFinishedPeak + 1e-4f);
  EXPECT_GT(Music().Rms(), 0.05f);
  // No bar falls silent: the loop is music all the way through.
  for (double t = 0.0; t + 3.0 <= kMusicSeconds; t += 3.0) EXPECT_GT(Window(t, 3.0).Rms(), 0.03f) << "bar at " << t;
}

TEST_F(MusicLoop, EndJoinsItsStartSmoothly) {
  const Signal& m = Music();
  EXPECT_LE(std::fabs(m[0] - m[m.Size() - 1]), loopcheck::LargestStep(m));
  // The slope carries on through the seam as well: the step across it is like its neighbours'.
  const float before = m[m.Size() - 1] - m[m.Size() - 2];
  const float across = m[0] - m[m.Size() - 1];
  const float after = m[1] - m[0];
  EXPECT_LT(std::fabs(across - before), 4.0f * (std::fabs(before) + std::fabs(after)) + 1e-3f);
  // And the level moves no more than from one beat to the next: the notes and the room ring
  // from the end into the start.
  const std::size_t window = SamplesFor(0.1);
  EXPECT_LE(loopcheck::SeamLevelJump(m, window), loopcheck::LargestLevelJump(m, window));
}

TEST_F(MusicLoop, GivesTheSameBytesEveryTime) { EXPECT_EQ(EncodeWav(Music()), EncodeWav(RenderMusic())); }

}  // namespace
}  // namespace pigmenta::synth
