#pragma once
// Wav: 16-bit PCM mono RIFF/WAVE files, the format the game's mixer loads.

#include <cstdint>
#include <string>
#include <vector>

#include "synth/Signal.h"

namespace pigmenta::synth {

/// The whole file: a 44-byte header, then little-endian samples. Samples are rounded to the
/// nearest step and limited to [-32767, 32767]. Same signal, same bytes.
std::vector<uint8_t> EncodeWav(const Signal& signal);

/// Writes the file through a temporary beside it and a rename, so an interrupted build never
/// leaves half a sound behind. Returns false (and leaves no file) when writing fails.
bool WriteWav(const Signal& signal, const std::string& path);

/// `bytes` written to `path` through a temporary beside it and a rename; false (and no file)
/// when writing fails.
bool WriteFileAtomically(const std::vector<uint8_t>& bytes, const std::string& path);

}  // namespace pigmenta::synth
