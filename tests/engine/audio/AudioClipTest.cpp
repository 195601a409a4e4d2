/*
 * Loads sounds from memory in two ways, decoded whole or kept encoded as a stream, and checks what
 * the clip holds in each case. An AudioSystem is set up before clips are loaded, since the outcome
 * depends on it: with a device a clip has something to play, without one it keeps little more than
 * its length. Damaged input must give a null clip and a logged error. The last test calls the
 * length probe directly and needs no audio system.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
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
  // A file that cannot be opened yields an empty vector and no error, hence the size checks in
  // tests that use the bytes.
  std::ifstream file(PIGMENTA_TEST_DATA_DIR "/audio/tone_250ms.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> StereoWav(double seconds, int rate) {
  // Two interleaved samples per frame at a constant level: 0.2 s at 44100 Hz is 8820 frames, so
  // 17640 samples.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate) * 2, 1000);
  return EncodeWav(samples, rate, 2);
}

TEST(AudioClip, DecodesWavAndOggBytesWithTheirLength) {
  // Declared before the clips, so it is destroyed after them.
  AudioSystem audio{AudioOptions{.headless = true}};
  ASSERT_TRUE(audio.HasDevice());
  const std::vector<uint8_t> ogg = OggFixture();
  ASSERT_FALSE(ogg.empty());
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    double seconds;
  };
  // The rates and channel counts differ on purpose: the length must be that of the source,
  // whatever format the device runs at.
  const Case cases[] = {
      {"mono WAV at 22050 Hz", ToneWav(0.5), 0.5},
      {"stereo WAV at 44100 Hz", StereoWav(0.2, 44100), 0.2},
      {"Ogg Vorbis", ogg, 0.25},
  };
  for (const Case& c : cases) {
    const auto clip = AudioClip::FromBytes(c.bytes, c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    // The tolerance is 5 ms either way, so the 0.25 s tone passes from 0.245 to 0.255.
    EXPECT_NEAR(clip->Length(), c.seconds, 0.005) << c.name;
    EXPECT_NE(clip->Chunk(), nullptr) << c.name;
    EXPECT_FALSE(clip->IsStreamed());
    EXPECT_EQ(clip->Name(), c.name);

    // The same bytes go through the other loader, which fills Music() and leaves Chunk() null, the
    // reverse of a decoded clip.
    const auto stream = AudioClip::StreamFromBytes(c.bytes, c.name);
    ASSERT_NE(stream, nullptr) << c.name;
    EXPECT_NEAR(stream->Length(), c.seconds, 0.005) << c.name;
    EXPECT_TRUE(stream->IsStreamed());
    EXPECT_EQ(stream->Chunk(), nullptr) << c.name;
    EXPECT_NE(stream->Music(), nullptr) << c.name;
    // A stream keeps its encoded bytes, not the samples at the device's rate and channels.
    EXPECT_EQ(stream->MemoryBytes(), c.bytes.size()) << c.name;
  }
}

TEST(AudioClip, AStreamKeepsItsOwnCopyOfTheBytes) {
  AudioSystem audio{AudioOptions{.headless = true, .channels = 2}};
  std::vector<uint8_t> bytes = OggFixture();
  const auto stream = AudioClip::StreamFromBytes(bytes, "music");
  ASSERT_NE(stream, nullptr);
  // Zeroing and then freeing the source means a stream that still pointed into this vector would
  // lose its data before playback starts.
  std::fill(bytes.begin(), bytes.end(), uint8_t{0});
  bytes.clear();
  bytes.shrink_to_fit();
  PlayParams params;
  params.bus = AudioBus::Music;
  const VoiceHandle voice = audio.Play(stream, params);
  ASSERT_FALSE(voice.IsEmpty());
  EXPECT_TRUE(audio.IsPlaying(voice));
  // 60 ms is well inside the 250 ms tone, so a voice that has stopped by then failed to decode and
  // did not simply finish.
  SDL_Delay(60);  // the mixer's thread decodes from the clip's copy meanwhile
  EXPECT_TRUE(audio.IsPlaying(voice));
}

TEST(AudioClip, BytesThatAreNoSoundGiveNoClipAndAnErrorLine) {
  AudioSystem audio{AudioOptions{.headless = true}};
  std::vector<uint8_t> truncated = ToneWav(0.1);
  // 30 bytes keep the RIFF and WAVE tags but end inside the format chunk, before any samples.
  truncated.resize(30);
  const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
  const std::vector<uint8_t> empty;
  // as_const gives the first pointer the same const type as the other two; without it the braced
  // list has no single element type and does not compile.
  for (const std::vector<uint8_t>* bytes : {&std::as_const(truncated), &text, &empty}) {
    // A fresh capture for each input keeps the count at 2, one error line per loader.
    LogCapture log;
    EXPECT_EQ(AudioClip::FromBytes(*bytes, "Broken"), nullptr);
    EXPECT_EQ(AudioClip::StreamFromBytes(*bytes, "Broken"), nullptr);
    EXPECT_EQ(log.Count("[ERROR] audio clip Broken"), 2);
  }
}

TEST(AudioClip, WithoutADeviceKeepsTheLengthToTimeItsSilentPlay) {
  // No device is opened here, unlike the headless option in the other tests, where HasDevice() is
  // true.
  AudioSystem audio{AudioOptions{.openDevice = false}};
  ASSERT_FALSE(audio.HasDevice());
  const auto wav = AudioClip::FromBytes(ToneWav(0.3), "wav");
  const auto ogg = AudioClip::FromBytes(OggFixture(), "ogg");
  const auto stream = AudioClip::StreamFromBytes(OggFixture(), "stream");
  ASSERT_NE(wav, nullptr);
  ASSERT_NE(ogg, nullptr);
  ASSERT_NE(stream, nullptr);
  EXPECT_NEAR(wav->Length(), 0.3, 0.001);
  EXPECT_NEAR(ogg->Length(), 0.25, 0.001);
  EXPECT_NEAR(stream->Length(), 0.25, 0.001);
  // Nothing playable is created without a device, and the stream does not hold on to its encoded
  // bytes either.
  EXPECT_EQ(wav->Chunk(), nullptr);
  EXPECT_EQ(stream->Music(), nullptr);
  EXPECT_EQ(stream->MemoryBytes(), 0u);
}

TEST(ClipProbe, RefusesDamagedHeaders) {
  std::vector<uint8_t> ogg = OggFixture();
  ASSERT_GT(ogg.size(), 40u);
  std::vector<uint8_t> noVorbis = ogg;
  // An Ogg page header of 27 bytes and one segment byte come first, then the packet type, so index
  // 29 is the "v".
  noVorbis[29] = 'X';  // inside "vorbis" of the identification header
  // 20 bytes stop short of even the 27-byte page header.
  std::vector<uint8_t> headerOnly(ogg.begin(), ogg.begin() + 20);
  EXPECT_FALSE(ProbeClipSeconds(noVorbis));
  EXPECT_FALSE(ProbeClipSeconds(headerOnly));
  EXPECT_FALSE(ProbeClipSeconds({}));
}

}  // namespace
}  // namespace pigmenta
