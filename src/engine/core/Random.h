#pragma once
// Random: the one seedable source of every random draw (`--seed`). Deterministic for a
// given seed across runs and machines: the distributions are our own, not the standard
// library's implementation-defined ones.

#include <cstdint>

namespace pigmenta {

class Random {
 public:
  /// A fixed default seed: reproducible, but nobody chose it (SeedChosen is false).
  Random() {
    Seed(kDefaultSeed);
    seedChosen_ = false;
  }
  explicit Random(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t Seed() const { return seed_; }
  /// True once a seed was given (`--seed`, a test): draws that would otherwise vary from run
  /// to run (a daily list seeded from the clock) then follow this source instead.
  bool SeedChosen() const { return seedChosen_; }

  /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A float in [min, max].
  float Range(float min, float max);
  /// A float in [0, 1].
  float Value();
  /// True with probability p.
  bool Chance(float p) { return Value() < p; }
  uint64_t NextU64();

 private:
  static constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;
  uint64_t state_[4] = {};
  uint64_t seed_ = 0;
  bool seedChosen_ = true;
};

}  // namespace pigmenta
