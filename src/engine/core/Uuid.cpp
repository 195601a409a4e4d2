/*
 * Makes random version 4 UUIDs as lower-case text and checks whether a text has that same
 * 36-character layout.
 */
#include "engine/core/Uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace pigmenta {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

bool IsHyphenAt(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::string NewUuidText() {
  // std::random_device reads the kernel's source (getrandom or /dev/urandom) here.
  std::random_device source;
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t word = source();
    // Each 32-bit word fills four bytes, lowest first.
    for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
  }
  // Only the top bits are overwritten: 0xB7 becomes 0x47, so the third group starts with 4.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC variant

  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, which
    // IsHyphenAt must match.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHexDigits[bytes[i] >> 4];
    text += kHexDigits[bytes[i] & 0x0F];
  }
  return text;
}

// Checks layout only: upper-case digits are refused, while the version and variant digits may be
// any hex digit.
bool IsUuidText(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool ok = IsHyphenAt(i) ? text[i] == '-' : kHexDigits.find(text[i]) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

}  // namespace pigmenta
