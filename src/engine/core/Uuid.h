#pragma once
// Random identifiers (RFC 9562 version 4) from the system's random source, never from the
// game's seedable generator: two installs must not share one, whatever the seed.

#include <string>
#include <string_view>

namespace pigmenta {

/// A new random identifier in its 36-character text form: 32 lower-case hexadecimal digits
/// in groups of 8, 4, 4, 4 and 12 separated by hyphens ("0f4c...-....-4...-[89ab]...-...").
std::string NewUuidText();

/// Whether `text` has exactly that form (any version).
bool IsUuidText(std::string_view text);

}  // namespace pigmenta
