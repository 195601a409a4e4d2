#pragma once
// Packed little-endian arrays, the compact form the baker writes for large numeric data
// (mesh channels, a picture's pieces) as CBOR byte strings. Read back with one copy instead
// of one parsed value per number, which is what made a big picture slow to load.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace pigmenta {

static_assert(std::endian::native == std::endian::little, "packed arrays are read in place as little-endian");

inline void AppendPacked(std::vector<uint8_t>& out, float value) {
  uint8_t bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

inline void AppendPacked(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

/// The value of type T (float or uint32_t) that starts at `at`; the caller checks the bounds.
template <typename T>
T ReadPacked(const uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

/// Every value of `values` packed one after the other.
template <typename T>
std::vector<uint8_t> PackAll(std::span<const T> values) {
  std::vector<uint8_t> out(values.size_bytes());
  if (!values.empty()) std::memcpy(out.data(), values.data(), values.size_bytes());
  return out;
}

/// The values packed in `bytes`; false when its length is not a whole number of values.
template <typename T>
bool UnpackAll(std::span<const uint8_t> bytes, std::vector<T>& out) {
  if (bytes.size() % sizeof(T) != 0) return false;
  out.resize(bytes.size() / sizeof(T));
  if (!bytes.empty()) std::memcpy(out.data(), bytes.data(), bytes.size());
  return true;
}

}  // namespace pigmenta
