/*
 * Turns settings text into a colour and falls back to white, so callers need not handle a failed
 * parse.
 */
#include "config/ColorParser.h"

#include "engine/core/Log.h"

namespace pigmenta::ColorParser {

Color Parse(std::string_view text) {
  if (text.empty()) {
    LogError("Null String!");
    return Color::White();
  }
  if (auto color = Color::FromHex(text)) return *color;
  LogWarning("\"{0}\" is not a colour; white is used", text);
  return Color::White();
}

}  // namespace pigmenta::ColorParser
