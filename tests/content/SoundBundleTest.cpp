// The sounds as the build wrote them into the bundle: every file sounds.json lists, in the
// format the mixer expects.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/BundleFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipProbe.h"

namespace pigmenta::content {
namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t Read32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

void ExpectPlayableWav(const std::string& file) {
  SCOPED_TRACE(file);
  const std::vector<uint8_t> bytes = ReadBytes(BundlePath("sounds/" + file));
  ASSERT_GT(bytes.size(), 44u) << "missing or empty";
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
  // At the rate the game opens its device at, so no clip is resampled while the game loads.
  EXPECT_EQ(Read32(bytes, 24), static_cast<uint32_t>(AudioOptions{}.frequency));
  EXPECT_EQ(bytes[22], 1) << "mono";
  EXPECT_EQ(bytes[34], 16) << "16-bit";
  EXPECT_EQ(Read32(bytes, 40), bytes.size() - 44);
}

// The music streams while it plays: compressed, and as long as the loop it was rendered as.
void ExpectStreamableMusic(const std::string& file) {
  SCOPED_TRACE(file);
  const std::vector<uint8_t> bytes = ReadBytes(BundlePath("sounds/" + file));
  ASSERT_GT(bytes.size(), 4u) << "missing or empty";
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
  const std::optional<double> seconds = ProbeClipSeconds(bytes);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(*seconds, 36.0, 1e-6) << "12 bars at 80 beats a minute";
  EXPECT_LT(bytes.size(), 1'000'000u) << "a tenth of the PCM, about";
  AudioSystem audio{AudioOptions{.headless = true, .channels = 1}};
  const auto clip = AudioClip::StreamFromBytes(bytes, file);
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(audio.Play(clip, PlayParams{.bus = AudioBus::Music, .loop = true}).IsEmpty());
}

TEST(SoundBundle, HoldsEveryListedEffectAsPlayableWavAndTheMusicAsAStream) {
  const nlohmann::json manifest = ReadJson(BundlePath("sounds/sounds.json"));
  ASSERT_FALSE(manifest.is_discarded()) << "the bundle's sounds.json is missing or does not parse";
  EXPECT_EQ(manifest, ReadJson(SourcePath("content/sounds/sounds.json"))) << "stale copy of sounds.json";
  for (const nlohmann::json& sound : manifest.at("Sounds")) {
    for (const nlohmann::json& file : sound.at("Variants")) ExpectPlayableWav(file);
  }
  for (const nlohmann::json& music : manifest.at("Music")) ExpectStreamableMusic(music.at("File"));
}

}  // namespace
}  // namespace pigmenta::content
