#pragma once
// Font: a TrueType font (SDL_ttf) whose glyphs are rasterised on demand, at the pixel size
// they appear on screen, into atlas pages (CPU images the UI renderer uploads). Text stays
// crisp at every canvas scale, and a glyph is rasterised once per size.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct _TTF_Font;

namespace pigmenta {

/// One glyph at one pixel size: where it sits in its atlas page and how it is placed.
struct Glyph {
  int page = -1;         // -1: nothing to draw (a space)
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
  Vec2 size{0.0f};       // pixels
  Vec2 bearing{0.0f};    // from the pen position on the baseline to the bitmap's bottom-left
  float advance = 0.0f;  // pixels to the next pen position
};

/// A square RGBA8 image holding glyph bitmaps (white, with coverage in alpha), rows bottom
/// to top as GL takes them. `version` grows whenever pixels change, so the renderer
/// re-uploads only then.
struct AtlasPage {
  static constexpr int kSize = 1024;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize * 4, 0);
  uint64_t version = 0;
  int shelfX = 1;
  int shelfY = 1;
  int shelfHeight = 0;
};

class Font {
 public:
  /// Loads a font from TTF bytes (kept by the font); nullptr with an error line when the
  /// bytes are not a font. `name` is for messages.
  static std::unique_ptr<Font> FromBytes(std::string name, std::string bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name_; }
  /// The glyph of a code point at a pixel size (4..512); a missing glyph gives the font's
  /// replacement box.
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
  /// Kerning between two code points at a pixel size, in pixels.
  float Kerning(char32_t left, char32_t right, int pixelSize);
  /// Distance from baseline to the top of the tallest glyph, and line height, in pixels.
  float Ascent(int pixelSize);
  float LineHeight(int pixelSize);
  /// Whether the font has a real glyph for the code point.
  bool HasGlyph(char32_t codepoint) const;

  const std::vector<AtlasPage>& Pages() const { return pages_; }

 private:
  Font(std::string name, std::string bytes);
  bool UseSize(int pixelSize);
  Glyph Rasterise(char32_t codepoint, int pixelSize);

  std::string name_;
  std::string bytes_;  // SDL_ttf reads from these for the font's whole life
  _TTF_Font* font_ = nullptr;
  int currentSize_ = 0;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<AtlasPage> pages_;
};

/// Decodes UTF-8; malformed sequences become U+FFFD instead of stopping the text.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace pigmenta
