/*
 * Works out how long WAV or Ogg Vorbis bytes play, without needing an open audio device.
 * ProbeClipSeconds picks the format by its leading tags and hands the bytes to one of two readers.
 * The WAV reader has SDL load the samples and divides their size by the byte rate; the Ogg reader
 * divides the last page's sample count by the first page's rate.
 */
#include "engine/audio/ClipProbe.h"

#include <SDL.h>

#include <cstring>

namespace pigmenta {
namespace {

uint64_t ReadLittleEndian(const uint8_t* at, int bytes) {
  uint64_t value = 0;
  // Runs from the last byte down because that one is the most significant: 80 BB 00 00 gives
  // 48000.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

bool StartsWith(std::span<const uint8_t> bytes, size_t offset, const char* text) {
  const size_t length = std::strlen(text);
  return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, text, length) == 0;
}

std::optional<double> WavSeconds(std::span<const uint8_t> bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return std::nullopt;
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  const bool loaded = SDL_LoadWAV_RW(source, 0, &format, &samples, &length) != nullptr;
  SDL_RWclose(source);
  if (!loaded) return std::nullopt;
  SDL_FreeWAV(samples);
  // Describes the samples as SDL loaded them: 96000 bytes of 16-bit mono at 48000 Hz last 1
  // second.
  const double bytesPerSecond = static_cast<double>(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
  if (bytesPerSecond <= 0.0) return std::nullopt;
  return static_cast<double>(length) / bytesPerSecond;
}

// An Ogg Vorbis stream's first page carries the identification header (with the sample
// rate); its last page's granule position is the number of samples per channel.
std::optional<double> OggVorbisSeconds(std::span<const uint8_t> bytes) {
  constexpr size_t kPageHeader = 27;
  if (bytes.size() < kPageHeader) return std::nullopt;
  const size_t segments = bytes[26];
  // The segment table, one byte per segment, lies between header and packet: with one segment the
  // packet starts at 28 and its rate at 40.
  const size_t packet = kPageHeader + segments;
  // Packet: type 1, "vorbis", version (4 bytes), channels (1), rate (4).
  if (bytes.size() < packet + 16 || bytes[packet] != 1 || !StartsWith(bytes, packet + 1, "vorbis")) {
    return std::nullopt;
  }
  const uint64_t rate = ReadLittleEndian(bytes.data() + packet + 12, 4);
  if (rate == 0) return std::nullopt;
  // Searches backwards for the last page, beginning at the last offset where a whole page header
  // fits, so the granule read stays in bounds.
  for (size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
    if (StartsWith(bytes, at, "OggS")) {
      const uint64_t granule = ReadLittleEndian(bytes.data() + at + 6, 8);
      if (granule == UINT64_MAX) return std::nullopt;  // a page with no finished packet
      return static_cast<double>(granule) / static_cast<double>(rate);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ProbeClipSeconds(std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;  // SDL reads int-sized memory
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return WavSeconds(bytes);
  if (StartsWith(bytes, 0, "OggS")) return OggVorbisSeconds(bytes);
  return std::nullopt;
}

}  // namespace pigmenta
