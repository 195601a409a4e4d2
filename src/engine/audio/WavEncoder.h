#pragma once
// WAV encoding of 16-bit PCM: how synthesised sounds become clip bytes (the content
// build's sound recipes, tests and benchmarks).

#include <cstdint>
#include <span>
#include <vector>

namespace pigmenta {

/// A complete WAV file of interleaved 16-bit samples. `channels` 1 or 2, `sampleRate` in Hz.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int sampleRate, int channels);

/// A sine tone of the given length, frequency and amplitude (0..1), mono, as WAV bytes.
std::vector<uint8_t> ToneWav(double seconds, double frequency = 440.0, double amplitude = 0.5,
                             int sampleRate = 22050);

}  // namespace pigmenta
