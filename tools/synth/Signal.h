#pragma once
// Signal: a mono buffer of float samples, the unit every synth stage reads and writes.

#include <cstddef>
#include <vector>

namespace pigmenta::synth {

/// Every sound the game ships plays at this rate (samples per second): the rate the game opens
/// its audio device at, so loading a clip never resamples it (a stall of the boot screen).
inline constexpr int kSampleRate = 48000;

/// Number of whole samples in `seconds` at kSampleRate; 0 for a negative time.
std::size_t SamplesFor(double seconds);

/// Mono samples at kSampleRate, nominally within [-1, 1]. Plain value type: copy freely.
struct Signal {
  std::vector<float> Samples;

  Signal() = default;
  /// `seconds` of silence.
  explicit Signal(double seconds) : Samples(SamplesFor(seconds), 0.0f) {}

  std::size_t Size() const { return Samples.size(); }
  double Seconds() const { return static_cast<double>(Samples.size()) / kSampleRate; }
  float& operator[](std::size_t i) { return Samples[i]; }
  float operator[](std::size_t i) const { return Samples[i]; }

  /// Adds `other` scaled by `gain`, starting `atSeconds` in; grows this signal when needed.
  void Mix(const Signal& other, double atSeconds, float gain = 1.0f);
  /// Adds `other` scaled by `gain` starting at sample `offset`, wrapping past the end back to
  /// the start: the sum of a loop whose notes ring over its end. Never grows the signal.
  void MixWrapped(const Signal& other, std::size_t offset, float gain = 1.0f);
  /// Multiplies every sample by `gain`.
  void Scale(float gain);

  /// Largest absolute sample; 0 for an empty signal.
  float Peak() const;
  /// Root mean square over the whole signal; 0 for an empty signal.
  float Rms() const;
};

}  // namespace pigmenta::synth
