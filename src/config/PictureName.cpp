/*
 * Checks, trims and shortens picture names, and makes one from a file's path. Lengths are counted
 * in UTF-8 code points through CountUtf8, which also tells malformed text apart. CheckPictureName
 * only judges and does not trim, so callers trim first; PictureNameFromFile repairs what it can
 * and then puts its result through the same check.
 */
#include "config/PictureName.h"

#include <filesystem>
#include <optional>

namespace pigmenta {
namespace {

constexpr std::string_view kReserved = "/\\<>:\"|?*";
constexpr std::string_view kFallbackName = "Picture";

// The number of code points, or nothing when the bytes are not well-formed UTF-8.
std::optional<size_t> CountUtf8(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xD0, which starts many Cyrillic letters, shifted
    // right by 5 is 0x6, so 2 bytes. A stray continuation byte matches no case and gives 0.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    i += length;
  }
  return count;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string TrimPictureName(std::string_view name) {
  const size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = name.find_last_not_of(" \t");
  return std::string(name.substr(first, last - first + 1));
}

PictureNameProblem CheckPictureName(std::string_view name) {
  if (name.empty()) return PictureNameProblem::Empty;
  const std::optional<size_t> characters = CountUtf8(name);
  if (!characters) return PictureNameProblem::Unsafe;
  if (*characters > kMaxPictureNameChars) return PictureNameProblem::TooLong;
  // A leading dot covers "." and "..", and keeps the store's own hidden work folders apart.
  if (name.front() == '.') return PictureNameProblem::Unsafe;
  // Going byte by byte is enough: the bytes of multi-byte characters are 0x80 or above and match
  // nothing tested here.
  for (const char c : name)
    if (IsControl(static_cast<unsigned char>(c)) || kReserved.find(c) != std::string_view::npos)
      return PictureNameProblem::Unsafe;
  return PictureNameProblem::None;
}

std::string CutPictureName(std::string_view name, size_t maxChars) {
  std::string cut(name);
  // Each pass drops one character and counts again, so the loop ends at the latest with an empty
  // name, which is valid UTF-8.
  for (std::optional<size_t> n = CountUtf8(cut); !cut.empty() && (!n || *n > maxChars); n = CountUtf8(cut)) {
    // Drop the last character whole: its continuation bytes, then its lead byte.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
  }
  return cut;
}

std::string PictureNameFromFile(std::string_view path) {
  std::string stem = std::filesystem::path(std::string(path)).stem().string();
  for (char& c : stem)
    if (IsControl(static_cast<unsigned char>(c)) || kReserved.find(c) != std::string_view::npos) c = '_';
  while (!stem.empty() && stem.front() == '.') stem.erase(stem.begin());
  // Trimmed again because the cut can end on a space.
  const std::string name = TrimPictureName(CutPictureName(TrimPictureName(stem), kMaxPictureNameChars));
  // Trimming can bring a dot to the front: " .cat.png" becomes ".cat", fails the check and ends as
  // "Picture".
  if (CheckPictureName(name) != PictureNameProblem::None) return std::string(kFallbackName);
  return name;
}

}  // namespace pigmenta
