#pragma once
// Small helpers the fuzz targets share.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pigmenta::fuzz {

/// The input as text (any bytes, not necessarily UTF-8).
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pigmenta::fuzz
