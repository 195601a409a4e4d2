#pragma once
// ColorParser: the colours of settings and level files, written as HTML hexadecimal
// strings ("#RRGGBB" or "#RRGGBBAA", the '#' optional).

#include <string_view>

#include "engine/core/Color.h"

namespace pigmenta::ColorParser {

/// The colour of `text`. An empty string logs "Null String!" and gives white; a string that
/// is no colour logs a warning naming it and gives white too.
Color Parse(std::string_view text);

}  // namespace pigmenta::ColorParser
