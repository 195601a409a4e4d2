/*
 * Builds 16-bit PCM WAV files in memory. EncodeWav writes a 44-byte header and then the samples in
 * the order given, through helpers that append the low byte first on any host. ToneWav computes a
 * mono sine wave and passes it to EncodeWav.
 */
#include "engine/audio/WavEncoder.h"

#include <algorithm>
#include <cmath>

namespace pigmenta {
namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int sampleRate, int channels) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const auto blockAlign = static_cast<uint32_t>(channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so 8 of the 44 header bytes are not
  // counted.
  Put(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);  // PCM format chunk size
  Put(out, 1, 2);   // PCM
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(sampleRate), 4);
  Put(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, 16, 2);  // bits per sample
  PutTag(out, "data");
  Put(out, dataBytes, 4);
  for (int16_t sample : samples) Put(out, static_cast<uint16_t>(sample), 2);
  return out;
}

std::vector<uint8_t> ToneWav(double seconds, double frequency, double amplitude, int sampleRate) {
  // Adding 0.5 rounds to the nearest whole sample; a negative length gives no samples, and so a
  // file of just the header.
  const auto count = static_cast<size_t>(std::max(0.0, seconds) * sampleRate + 0.5);
  std::vector<int16_t> samples(count);
  // At most 32767, so both the positive and negative peaks fit in int16_t.
  const double level = std::clamp(amplitude, 0.0, 1.0) * 32767.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    samples[i] = static_cast<int16_t>(std::lround(level * std::sin(2.0 * 3.14159265358979323846 * frequency * t)));
  }
  return EncodeWav(samples, sampleRate, 1);
}

}  // namespace pigmenta
