#pragma once
// PictureName: the name a player gives an imported picture. It names the picture's folder in
// the data folder, so it is checked before it touches the file system: any letters (Cyrillic
// too), digits, spaces and punctuation, but no path separators, no leading dot, no control
// characters and none of the characters some file systems reserve (< > : " | ? *).

#include <string>
#include <string_view>

namespace pigmenta {

enum class PictureNameProblem {
  None,
  Empty,    // nothing left once the spaces around it are trimmed
  TooLong,  // more than kMaxPictureNameChars characters
  Unsafe,   // would leave the folder, or holds characters a folder name cannot
  Taken,    // another imported picture has it (checked by the store)
};

/// Characters (code points, not bytes) a name may hold.
inline constexpr size_t kMaxPictureNameChars = 40;

/// The name without the spaces around it.
std::string TrimPictureName(std::string_view name);

/// Checks a trimmed name (everything but Taken).
PictureNameProblem CheckPictureName(std::string_view name);

/// The name cut to at most `maxChars` whole characters (a name that is not well-formed UTF-8
/// loses bytes from its end until it is).
std::string CutPictureName(std::string_view name, size_t maxChars);

/// A usable name made from a file's name: its stem, unsafe characters replaced by '_', cut to
/// kMaxPictureNameChars; "Picture" when nothing usable is left.
std::string PictureNameFromFile(std::string_view path);

}  // namespace pigmenta
