/*
 * Breaks text into lines at a pixel size, shrinks the font until the block fits if allowed, then
 * emits one quad per visible glyph into the mesh of its atlas page. Measuring and pen movement
 * work in screen pixels; positions are divided by the canvas scale only when they are written out.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace pigmenta {
namespace {

struct Line {
  size_t begin = 0;  // code point range [begin, end)
  size_t end = 0;
  float width = 0.0f;  // pixels
};

// Includes the kerning towards the next character, so measuring and drawing must both step with
// this function to agree on widths.
float Advance(Font& font, const std::u32string& text, size_t i, int pixelSize) {
  float advance = font.GetGlyph(text[i], pixelSize).advance;
  if (i + 1 < text.size()) advance += font.Kerning(text[i], text[i + 1], pixelSize);
  return advance;
}

float MeasureRange(Font& font, const std::u32string& text, size_t begin, size_t end, int pixelSize) {
  float width = 0;
  for (size_t i = begin; i < end; ++i) width += Advance(font, text, i, pixelSize);
  return width;
}

// Breaks into lines no wider than maxWidth (pixels) at spaces, or inside a word that is
// wider than a whole line on its own.
std::vector<Line> BreakLines(Font& font, const std::u32string& text, int pixelSize, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  // The comparison includes text.size(), so empty text still yields one line and a trailing
  // newline yields an empty last one.
  while (start <= text.size()) {
    size_t stop = text.find(U'\n', start);
    if (stop == std::u32string::npos) stop = text.size();
    size_t lineBegin = start;
    float width = 0;
    size_t lastSpace = std::u32string::npos;
    for (size_t i = start; i < stop; ++i) {
      const float advance = Advance(font, text, i, pixelSize);
      // Requiring i > lineBegin leaves at least one character on each wrapped line, so a very
      // narrow rectangle cannot stall the breaking.
      if (wrap && width + advance > maxWidth && i > lineBegin) {
        size_t breakAt = (lastSpace != std::u32string::npos && lastSpace > lineBegin) ? lastSpace : i;
        lines.push_back({lineBegin, breakAt, MeasureRange(font, text, lineBegin, breakAt, pixelSize)});
        lineBegin = text[breakAt] == U' ' ? breakAt + 1 : breakAt;
        // After a break at a space, the part of the word already passed moves to the new line.
        // With 10-pixel characters and a limit of 45, "aa bbb" overflows at its fifth character;
        // the line "aa" is stored and the new one starts with one b, width 10.
        width = MeasureRange(font, text, lineBegin, i, pixelSize);
        lastSpace = std::u32string::npos;
      }
      if (text[i] == U' ') lastSpace = i;
      width += advance;
    }
    lines.push_back({lineBegin, stop, MeasureRange(font, text, lineBegin, stop, pixelSize)});
    start = stop + 1;
  }
  // Trailing spaces do not count when aligning.
  for (Line& line : lines) {
    while (line.end > line.begin && text[line.end - 1] == U' ') {
      --line.end;
      line.width = MeasureRange(font, text, line.begin, line.end, pixelSize);
    }
  }
  return lines;
}

Vec2 AnchorFactors(TextAnchor anchor) {
  // Depends on the anchors being numbered in rows of three from the top left: 0 gives (0, 1), 4
  // gives (0.5, 0.5).
  const int index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

TextLayoutResult LayoutText(Font& font, std::string_view utf8, const Rect& rect, const TextSettings& settings,
                            const Color& color) {
  TextLayoutResult result;
  const std::u32string text = DecodeUtf8(utf8);
  const float scale = settings.canvasScale > 0 ? settings.canvasScale : 1.0f;
  const float maxWidth = rect.size.x * scale;
  const float maxHeight = rect.size.y * scale;

  float fontSize = settings.fontSize;
  std::vector<Line> lines;
  int pixelSize = 0;
  float lineHeight = 0;
  while (true) {
    // Lines are broken again for each size tried, since a smaller font can change where they wrap.
    pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * scale)));
    lines = BreakLines(font, text, pixelSize, maxWidth, settings.wrap);
    lineHeight = font.LineHeight(pixelSize) * settings.lineSpacing;
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float height = lineHeight * static_cast<float>(lines.size());
    // Half a pixel of tolerance keeps tiny rounding differences from forcing another shrink.
    result.fits = widest <= maxWidth + 0.5f && height <= maxHeight + 0.5f;
    if (result.fits || !settings.shrinkToFit || fontSize <= settings.minFontSize) break;
    // Each round takes 8% off, 56 to 51.52 and so on, and stops exactly at the minimum. Text that
    // still does not fit there is laid out anyway, with fits left false.
    fontSize = std::max(settings.minFontSize, fontSize * 0.92f);
  }
  result.fontSize = fontSize;
  result.lineCount = static_cast<int>(lines.size());

  const Vec2 anchor = AnchorFactors(settings.alignment);
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const float ascent = font.Ascent(pixelSize);
  // Baseline of the first line, in pixels from the rectangle's bottom.
  const float top = maxHeight - (maxHeight - blockHeight) * (1.0f - anchor.y);
  // Extra line spacing is split evenly above and below: a 50-pixel line at spacing 1.2 takes 60,
  // so the first baseline drops by 5 more.
  float baseline = top - ascent - (lineHeight - font.LineHeight(pixelSize)) * 0.5f;
  float widest = 0;
  for (const Line& line : lines) {
    widest = std::max(widest, line.width);
    float penX = (maxWidth - line.width) * anchor.x;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph& glyph = font.GetGlyph(text[i], pixelSize);
      // A glyph with a negative page adds no quad but still moves the pen.
      if (glyph.page >= 0) {
        // Pages are indexed by atlas page number, so those this text does not use can remain as
        // empty meshes.
        if (result.pages.size() <= static_cast<size_t>(glyph.page)) result.pages.resize(static_cast<size_t>(glyph.page) + 1);
        const Vec2 min = rect.min + Vec2(penX + glyph.bearing.x, baseline + glyph.bearing.y) / scale;
        result.pages[static_cast<size_t>(glyph.page)].AddQuad(min, min + glyph.size / scale, glyph.uvMin, glyph.uvMax,
                                                              color);
      }
      penX += Advance(font, text, i, pixelSize);
    }
    baseline -= lineHeight;
  }
  result.size = Vec2(widest, blockHeight) / scale;
  return result;
}

}  // namespace pigmenta
