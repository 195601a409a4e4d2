#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipProbe.h"
#include "engine/audio/WavEncoder.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// tone_250ms.ogg: a 0.25 s 440 Hz sine, 22050 Hz mono, Ogg Vorbis (made with sox).
std::vector<uint8_t> OggFixture() {
  std::ifstream file(PIGMENTA_TEST_DATA_DIR "/audio/tone_250ms.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> StereoWav(double seconds, int rate) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate) * 2, 1000);
  return EncodeWav(samples, rate, 2);
}

TEST(AudioClip, DecodesWavAndOggBytesWithTheirLength) {
  AudioSystem audio{AudioOptions{.headless = true}};
  ASSERT_TRUE(audio.HasDevice());
  const std::vector<uint8_t> ogg = OggFixture();
  ASSERT_FALSE(ogg.empty());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    double seconds;
  };
  const Case cases[] = {
      {"mono WAV at 22050 Hz", ToneWav(0.5), 0.5},
      {"stereo WAV at 44100 Hz", StereoWav(0.2, 44100), 0.2},
      {"Ogg Vorbis", ogg, 0.25},
  };
  for (const Case& c : cases) {
    const auto clip = AudioClip::FromBytes(c.bytes, c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_NEAR(clip->Length(), c.seconds, 0.005) << c.name;
    EXPECT_NE(clip->Chunk(), nullptr) << c.name;
    EXPECT_EQ(clip->Name(), c.name);
  }
}

TEST(AudioClip, BytesThatAreNoSoundGiveNoClipAndAnErrorLine) {
  AudioSystem audio{AudioOptions{.headless = true}};
  std::vector<uint8_t> truncated = ToneWav(0.1);
  truncated.resize(30);
  const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
  const std::vector<uint8_t> empty;
  for (const std::vector<uint8_t>* bytes : {&std::as_const(truncated), &text, &empty}) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromBytes(*bytes, "Broken"), nullptr);
    EXPECT_EQ(log.Count("[ERROR] audio clip Broken"), 1);
  }
}

TEST(AudioClip, WithoutADeviceKeepsTheLengthToTimeItsSilentPlay) {
  AudioSystem audio{AudioOptions{.openDevice = false}};
  ASSERT_FALSE(audio.HasDevice());
  const auto wav = AudioClip::FromBytes(ToneWav(0.3), "wav");
  const auto ogg = AudioClip::FromBytes(OggFixture(), "ogg");
  ASSERT_NE(wav, nullptr);
  ASSERT_NE(ogg, nullptr);
  EXPECT_NEAR(wav->Length(), 0.3, 0.001);
  EXPECT_NEAR(ogg->Length(), 0.25, 0.001);
  EXPECT_EQ(wav->Chunk(), nullptr);
}

TEST(ClipProbe, RefusesDamagedHeaders) {
  std::vector<uint8_t> ogg = OggFixture();
  ASSERT_GT(ogg.size(), 40u);
  std::vector<uint8_t> noVorbis = ogg;
  noVorbis[29] = 'X';  // inside "vorbis" of the identification header
  std::vector<uint8_t> headerOnly(ogg.begin(), ogg.begin() + 20);
  EXPECT_FALSE(ProbeClipSeconds(noVorbis));
  EXPECT_FALSE(ProbeClipSeconds(headerOnly));
  EXPECT_FALSE(ProbeClipSeconds({}));
}

}  // namespace
}  // namespace pigmenta
