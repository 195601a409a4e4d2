/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit group and cutting it
 * into four 6-bit digits, or the reverse. Both directions share one alphabet, from which the
 * decoding table is derived at compile time, so they cannot drift apart.
 */
#include "engine/core/Base64.h"

#include <array>

namespace pigmenta {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotBase64 = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(kNotBase64);
  // The cast to uint8_t keeps the index from going negative where char is signed; the lookup in
  // DecodeBase64 does the same.
  for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - i;
  // One or two bytes are left over; the missing low bits stay zero. The single byte 0x4D gives
  // digits 19 and 16, so "TQ==".
  if (rest > 0) {
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= uint32_t{bytes[i + 1]} << 8;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::string EncodeBase64(std::string_view bytes) {
  return EncodeBase64(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding may only end the text: "xx==" or "xxx=".
    size_t padding = 0;
    // An '=' anywhere else is not counted as padding, so it reaches the table lookup and fails
    // there as a character outside the alphabet.
    if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
    uint32_t group = 0;
    for (size_t k = 0; k < 4 - padding; ++k) {
      const int8_t value = kDecode[static_cast<uint8_t>(text[i + k])];
      if (value == kNotBase64) return std::nullopt;
      group |= static_cast<uint32_t>(value) << (18 - 6 * k);
    }
    bytes += static_cast<char>((group >> 16) & 0xFF);
    // With two digits only the top byte is real. "TQ==" passes, but "TR==" leaves 0x1000 in the
    // low 16 bits and is refused, so no two texts decode to the same bytes.
    if (padding == 2) {
      if ((group & 0xFFFF) != 0) return std::nullopt;  // bits a canonical encoder never sets
      break;
    }
    bytes += static_cast<char>((group >> 8) & 0xFF);
    if (padding == 1) {
      if ((group & 0xFF) != 0) return std::nullopt;
      break;
    }
    bytes += static_cast<char>(group & 0xFF);
  }
  return bytes;
}

}  // namespace pigmenta
