#include "synth/OggVorbis.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipProbe.h"

namespace pigmenta::synth {
namespace {

// A soft chord with a plucked attack, like the music: tones and a transient the codec must keep.
Signal Chord(double seconds) {
  Signal s(seconds);
  for (size_t i = 0; i < s.Size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v = 0.0;
    for (const double hz : {220.0, 277.18, 329.63}) v += 0.2 * std::sin(2.0 * std::numbers::pi * hz * t);
    v += 0.3 * std::exp(-t * 12.0) * std::sin(2.0 * std::numbers::pi * 880.0 * t);
    s[i] = static_cast<float>(v);
  }
  return s;
}

TEST(OggVorbis, HoldsExactlyTheSignalsSamplesAndIsTheSameEveryTime) {
  const Signal music = Chord(1.5);
  const std::vector<uint8_t> bytes = EncodeOggVorbis(music);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
  // The last granule position is the sample count: a loop neither gains nor loses a sample.
  const std::optional<double> seconds = ProbeClipSeconds(bytes);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_DOUBLE_EQ(*seconds, music.Seconds());
  EXPECT_EQ(bytes, EncodeOggVorbis(music)) << "a rebuild must not change the bundle";
  EXPECT_LT(bytes.size(), music.Size() * 2 / 5) << "no smaller than the 16-bit WAV's two fifths";
}

// Decoded by the game's own mixer, the music sounds like what the synthesiser rendered.
TEST(OggVorbis, DecodesInTheMixerCloseToTheRenderedSignal) {
  AudioSystem audio{AudioOptions{.headless = true, .channels = 2}};
  ASSERT_TRUE(audio.HasDevice());
  const Signal music = Chord(1.0);
  const auto clip = AudioClip::FromBytes(EncodeOggVorbis(music), "chord");
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(clip->Chunk(), nullptr);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  ASSERT_EQ(frequency, kSampleRate);
  ASSERT_EQ(format, AUDIO_S16SYS);
  const auto* samples = reinterpret_cast<const int16_t*>(clip->Chunk()->abuf);
  const size_t frames = clip->Chunk()->alen / (2u * static_cast<size_t>(channels));
  ASSERT_EQ(frames, music.Size());
  double signal = 0.0;
  double noise = 0.0;
  for (size_t i = 0; i < frames; ++i) {
    const double rendered = music[i];
    const double decoded = samples[i * static_cast<size_t>(channels)] / 32767.0;
    signal += rendered * rendered;
    noise += (decoded - rendered) * (decoded - rendered);
  }
  EXPECT_GT(10.0 * std::log10(signal / noise), 25.0) << "dB of signal over coding noise";
}

}  // namespace
}  // namespace pigmenta::synth
