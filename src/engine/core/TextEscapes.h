#pragma once
// Backslash escape sequences in texts that come from data files (notification bodies,
// language tables), where a translator writes "\n" for a line break.

#include <string>
#include <string_view>

namespace pigmenta {

/// `text` with its escape sequences turned into the characters they stand for:
/// \n \t \r \f \v \a \b \e, a backslash before any punctuation or blank gives that
/// character (\\ \" \' ...), \xHH and \uHHHH give that code point in UTF-8 (a surrogate pair
/// of \u escapes gives one character; an unpaired surrogate gives U+FFFD). A sequence that
/// is none of these (\q, \u12, a trailing backslash) stays as written, with a warning line,
/// so a typo in a text never loses the rest of it.
std::string UnescapeText(std::string_view text);

}  // namespace pigmenta
