/*
 * Expands a 64-bit seed into two state words and turns each step of them into a float or an index.
 * SeedFor gives equal names and variants equal seeds. Draws advance the state, so their order
 * decides what each one returns.
 */
#include "synth/Rng.h"

namespace pigmenta::synth {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Rng::Rng(uint64_t seed) {
  // SplitMix advances seed by reference, so the two words differ and cannot both be zero, a state
  // Next() could never leave.
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

uint64_t Rng::Next() {
  // xoroshiro128+
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
  state_[1] = Rotl(s1, 37);
  return result;
}

float Rng::Unit() {
  // 24 high bits: every value is exact in a float and strictly below 1.
  return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

int Rng::Index(int count) {
  // Returns without drawing, so the sequence does not move.
  if (count <= 0) return 0;
  return static_cast<int>((Next() >> 33) % static_cast<uint64_t>(count));
}

uint64_t SeedFor(const char* name, int variant) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const char* c = name; *c != '\0'; ++c) {
    h ^= static_cast<unsigned char>(*c);
    h *= 0x100000001B3ull;
  }
  return h ^ (static_cast<uint64_t>(variant) * 0x9E3779B97F4A7C15ull);
}

}  // namespace pigmenta::synth
