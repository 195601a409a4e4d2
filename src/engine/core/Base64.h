#pragma once
// Standard Base64 (RFC 4648 section 4): the "A-Z a-z 0-9 + /" alphabet, padded with "=" to a
// multiple of four characters, no line breaks. Decoding is strict: anything else (white
// space, the URL-safe alphabet, missing or misplaced padding, stray bits in the last
// character) is rejected, so a stored text either round-trips exactly or reads as damaged.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pigmenta {

/// The padded Base64 text of `bytes`.
std::string EncodeBase64(std::span<const uint8_t> bytes);
/// The same for the bytes of a text.
std::string EncodeBase64(std::string_view bytes);

/// The bytes of padded Base64 `text`; nothing when `text` is not exactly such a text. The
/// empty text decodes to no bytes.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace pigmenta
