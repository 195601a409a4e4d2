/*
 * Checks the WAV encoder byte by byte, then the writer that puts its output on disk. The encoding
 * tests read header fields and samples back at fixed offsets through two small little-endian
 * readers, with sample data starting at byte 44. The file tests compare what lands on disk with a
 * fresh encoding and make sure no temporary file remains, whether the write succeeds or fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "synth/Wav.h"

namespace pigmenta::synth {
namespace {

uint32_t Read32(const std::vector<uint8_t>& b, std::size_t at) {
  // The top byte is widened before its shift because a plain uint8_t promotes to int, where a
  // value of 128 or more would reach the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t Read16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

TEST(Wav, HeaderDescribesMono16BitPcmAt48000) {
  Signal s(0.01);
  const std::vector<uint8_t> bytes = EncodeWav(s);
  ASSERT_EQ(bytes.size(), 44 + 2 * s.Size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // RIFF sizes leave out the 8 bytes of tag and size field: 480 samples give a 1004-byte file and
  // 996 here.
  EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Read16(bytes, 20), 1);   // PCM
  EXPECT_EQ(Read16(bytes, 22), 1);   // mono
  EXPECT_EQ(Read32(bytes, 24), 48000u);
  EXPECT_EQ(Read32(bytes, 28), 96000u);
  EXPECT_EQ(Read16(bytes, 32), 2);
  EXPECT_EQ(Read16(bytes, 34), 16);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(Read32(bytes, 40), 2 * s.Size());
}

TEST(Wav, SamplesRoundToTheNearestStepAndNeverWrap) {
  struct Case {
    float In;
    int16_t Out;
  };
  // Full scale is 32767 both ways, so -32768 is not expected even for -3. Halves round away from
  // zero: 0.5 * 32767 = 16383.5 becomes 16384.
  const Case cases[] = {{0.0f, 0},         {1.0f, 32767},  {-1.0f, -32767}, {0.5f, 16384},
                        {-0.5f, -16384},   {3.0f, 32767},  {-3.0f, -32767}, {1.0f / 32767.0f, 1}};
  Signal s;
  for (const Case& c : cases) s.Samples.push_back(c.In);
  const std::vector<uint8_t> bytes = EncodeWav(s);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Read16(bytes, 44 + 2 * i), cases[i].Out) << cases[i].In;
}

TEST(Wav, WritesTheEncodedBytes) {
  const std::string path = ::testing::TempDir() + "pigmenta_synth_wav_test.wav";
  Signal s(0.002);
  // One sample that isn't zero gives the comparison some content besides silence.
  s[3] = 0.25f;
  ASSERT_TRUE(WriteWav(s, path));
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(written, EncodeWav(s));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  std::filesystem::remove(path);
}

TEST(Wav, AnUnwritablePathFailsAndLeavesNothing) {
  const std::string path = "/nonexistent-pigmenta-dir/out.wav";
  EXPECT_FALSE(WriteWav(Signal(0.01), path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
}  // namespace pigmenta::synth
