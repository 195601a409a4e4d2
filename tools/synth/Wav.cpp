/*
 * Serialises a signal to WAV bytes in memory, then writes them to a temporary file that is renamed
 * onto the target. The Put helpers append the low byte first whatever the host's byte order, and
 * the header sizes come from the sample count before any sample is encoded.
 */
#include "synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace pigmenta::synth {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The array bound fits a four-character literal with its terminator, which is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Signal& signal) {
  constexpr uint32_t kChannels = 1;
  constexpr uint32_t kBits = 16;
  const auto dataBytes = static_cast<uint32_t>(signal.Size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: the 44-byte header less its first 8, plus the data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, kChannels);
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * kChannels * kBits / 8);
  Put16(out, kChannels * kBits / 8);
  Put16(out, kBits);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : signal.Samples) {
    // Clamping first keeps the product in 16-bit range; 0.5 gives 16383.5, which rounds away from
    // zero to 16384.
    const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
  }
  return out;
}

bool WriteWav(const Signal& signal, const std::string& path) { return WriteFileAtomically(EncodeWav(signal), path); }

bool WriteFileAtomically(const std::vector<uint8_t>& bytes, const std::string& path) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      file.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code error;
  // The error_code overload reports failure instead of throwing, so the temporary can be removed
  // below.
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace pigmenta::synth
