#pragma once
// Text layout: turns a string into glyph quads inside a rectangle — explicit line breaks,
// word wrapping, alignment, and shrinking to fit — measured at the pixel size the text has
// on screen so it can be rasterised crisply.

#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/UIGeometry.h"

namespace pigmenta {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
  float fontSize = 48.0f;       // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool shrinkToFit = false;     // lower the size (down to minFontSize) until the text fits
  float minFontSize = 12.0f;
  float lineSpacing = 1.0f;     // multiple of the font's line height
  float canvasScale = 1.0f;     // screen pixels per canvas unit
};

struct TextLayoutResult {
  std::vector<UIMesh> pages;  // one mesh per atlas page used
  float fontSize = 0.0f;      // the size used (after shrinking)
  int lineCount = 0;
  Vec2 size{0.0f};            // the laid-out text's extent, canvas units
  bool fits = true;
};

/// Lays `text` out in `rect` (canvas units, element-local). Glyphs missing from the font
/// draw the font's replacement.
TextLayoutResult LayoutText(Font& font, std::string_view text, const Rect& rect, const TextSettings& settings,
                            const Color& color);

}  // namespace pigmenta
