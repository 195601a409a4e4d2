#pragma once
// Rng: the synth's own seeded random source. Its draws are defined here, not by the standard
// library's implementation-defined distributions, so the same seed gives the same bytes on
// every machine and compiler.

#include <cstdint>

namespace pigmenta::synth {

/// SplitMix64-seeded xoshiro128+-style generator. Cheap to copy; each sound owns its own.
class Rng {
 public:
  explicit Rng(uint64_t seed);

  /// Uniform in [0, 1).
  float Unit();
  /// Uniform in [-1, 1): white noise.
  float Bipolar() { return 2.0f * Unit() - 1.0f; }
  /// Uniform in [min, max).
  float Range(float min, float max) { return min + (max - min) * Unit(); }
  /// An integer in [0, count); 0 when count is not positive.
  int Index(int count);

 private:
  uint64_t Next();
  uint64_t state_[2] = {};
};

/// A stable seed for a named sound and variant (FNV-1a of the name, mixed with the variant).
uint64_t SeedFor(const char* name, int variant);

}  // namespace pigmenta::synth
