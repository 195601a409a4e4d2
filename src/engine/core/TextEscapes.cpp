/*
 * Text is decoded in one left-to-right pass: plain bytes are copied, and each backslash is offered
 * to the decoder that its next character selects. A decoder either recognises a whole sequence or
 * returns nothing, and then the backslash is copied like any other byte. Numeric escapes yield
 * code points, which AppendUtf8 encodes.
 */
#include "engine/core/TextEscapes.h"

#include <cctype>
#include <optional>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// All or nothing: too few characters left, or one that is not a hex digit, gives no value. "4a"
// builds up as 4 * 16 + 10 = 74.
std::optional<char32_t> HexValue(std::string_view text, size_t from, size_t count) {
  if (from + count > text.size()) return std::nullopt;
  char32_t value = 0;
  for (size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return value;
}

// The lead byte marks the length and each later byte carries six bits. U+00E9 takes the second
// branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::optional<char> SimpleEscape(char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'f': return '\f';
    case 'v': return '\v';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'e': return '\x1B';
    default: break;
  }
  const auto u = static_cast<unsigned char>(c);
  // Letters and digits not listed above fall through to no value, so the caller keeps their
  // backslash.
  if (std::ispunct(u) || c == ' ') return c;
  return std::nullopt;
}

// Decodes \uHHHH at text[at] (the backslash), joining a following low surrogate. Gives the
// code point and the length consumed, or nothing when the four digits are missing.
std::optional<std::pair<char32_t, size_t>> UnicodeEscape(std::string_view text, size_t at) {
  const auto high = HexValue(text, at + 2, 4);
  if (!high) return std::nullopt;
  // The four digits read above guarantee that at + 6 is within the text, which substr needs in
  // order not to throw.
  if (*high >= 0xD800 && *high <= 0xDBFF && text.substr(at + 6, 2) == "\\u") {
    const auto low = HexValue(text, at + 8, 4);
    if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
      return std::pair{0x10000 + ((*high - 0xD800) << 10) + (*low - 0xDC00), size_t{12}};
    }
  }
  // Only the first escape is consumed here, so whatever follows an unpaired surrogate is still
  // decoded on its own.
  if (*high >= 0xD800 && *high <= 0xDFFF) return std::pair{char32_t{0xFFFD}, size_t{6}};
  return std::pair{*high, size_t{6}};
}

}  // namespace

std::string UnescapeText(std::string_view text) {
  std::string out;
  // Each escape is at least as long as its UTF-8 result, so this capacity is enough.
  out.reserve(text.size());
  bool kept = false;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      out.push_back(text[i++]);
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (i + 1 < text.size()) {
      if (next == 'u') {
        if (const auto decoded = UnicodeEscape(text, i)) {
          AppendUtf8(out, decoded->first);
          i += decoded->second;
          continue;
        }
      } else if (next == 'x') {
        if (const auto value = HexValue(text, i + 2, 2)) {
          // The two digits are a code point, not a raw byte: \xE9 is written as the two bytes C3
          // A9.
          AppendUtf8(out, *value);
          i += 4;
          continue;
        }
      } else if (const auto simple = SimpleEscape(next)) {
        out.push_back(*simple);
        i += 2;
        continue;
      }
    }
    // Not a sequence we know: keep the backslash, and go on from the next character.
    kept = true;
    out.push_back(text[i++]);
  }
  // Logged after the loop, so a text gives one warning however many backslashes were kept.
  if (kept) LogWarning("a text holds a backslash that starts no escape sequence; kept as written: {0}", text);
  return out;
}

}  // namespace pigmenta
