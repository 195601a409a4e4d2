/*
 * Decodes UTF-8 and turns glyphs into bitmaps packed in atlas pages. GetGlyph() looks in glyphs_
 * first and calls Rasterise() on a miss, which renders through SDL_ttf, copies the pixels into the
 * last page and returns the placement. One TTF_Font serves all sizes, so currentSize_ tracks the
 * size it is set to, and calls that take a pixel size go through UseSize() before they measure or
 * render.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

bool TtfReady() {
  // Runs once per process: a failed TTF_Init() is remembered and not tried again.
  static const bool ready = TTF_WasInit() || TTF_Init() == 0;
  return ready;
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask strips the lead byte's length bits and each continuation byte adds six more: E2 82
    // AC gives 0x2, then 0x82, then 0x20AC.
    char32_t codepoint = length == 1 ? byte : byte & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    out.push_back(valid ? codepoint : kReplacement);
    // A bad sequence costs one byte, so a character right after it survives: C3 41 decodes to
    // U+FFFD and then A.
    i += valid ? static_cast<size_t>(length) : 1;
  }
  return out;
}

std::unique_ptr<Font> Font::FromBytes(std::string name, std::string bytes) {
  if (!TtfReady()) {
    LogError("fonts cannot load: {0}", TTF_GetError());
    return nullptr;
  }
  auto font = std::unique_ptr<Font>(new Font(std::move(name), std::move(bytes)));
  // SDL_ttf reads glyph outlines from the buffer for as long as the font lives, so it must
  // be the font's own copy.
  SDL_RWops* stream = SDL_RWFromConstMem(font->bytes_.data(), static_cast<int>(font->bytes_.size()));
  // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
  font->font_ = stream ? TTF_OpenFontRW(stream, 1, font->currentSize_) : nullptr;
  if (!font->font_) {
    LogError("font {0} cannot load: {1}", font->name_, TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font->font_, TTF_HINTING_LIGHT);
  return font;
}

Font::Font(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)), currentSize_(32) {}

Font::~Font() {
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

bool Font::UseSize(int pixelSize) {
  if (pixelSize == currentSize_) return true;
  if (TTF_SetFontSize(font_, pixelSize) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

bool Font::HasGlyph(char32_t codepoint) const { return TTF_GlyphIsProvided32(font_, codepoint) != 0; }

float Font::Ascent(int pixelSize) {
  UseSize(std::clamp(pixelSize, 4, 512));
  return static_cast<float>(TTF_FontAscent(font_));
}

float Font::LineHeight(int pixelSize) {
  UseSize(std::clamp(pixelSize, 4, 512));
  return static_cast<float>(TTF_FontLineSkip(font_));
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
  UseSize(std::clamp(pixelSize, 4, 512));
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  // Size in the high half, code point in the low, so each pair has its own entry. Failed glyphs
  // are stored too and not tried again. References into an unordered_map survive later inserts, so
  // a returned Glyph stays valid while the font lives.
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Rasterise(codepoint, pixelSize)).first->second;
}

Glyph Font::Rasterise(char32_t codepoint, int pixelSize) {
  Glyph glyph;
  if (!UseSize(pixelSize)) return glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
  glyph.advance = static_cast<float>(advance);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codepoint, white);
  if (!rendered) return glyph;
  // On a little-endian machine ABGR8888 is R, G, B, A in memory, the layout the atlas takes, with
  // alpha at byte 3.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return glyph;
  const int w = surface->w;
  const int h = surface->h;
  // Blank glyphs (spaces) take no atlas room.
  bool blank = true;
  SDL_LockSurface(surface);
  const auto* src = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < h && blank; ++y) {
    for (int x = 0; x < w; ++x) {
      if (src[y * surface->pitch + x * 4 + 3] != 0) {
        blank = false;
        break;
      }
    }
  }
  // A glyph too large for a page keeps page -1 but also its advance: it draws nothing, and the
  // text after it still moves along.
  if (!blank && w < AtlasPage::kSize - 2 && h < AtlasPage::kSize - 2) {
    if (pages_.empty()) pages_.emplace_back();
    AtlasPage* page = &pages_.back();
    // Glyphs fill a shelf left to right with a pixel between them. At shelfX 1000 a 30-pixel glyph
    // reaches 1031, past 1024, so a new shelf opens at x 1, above the tallest glyph of the old
    // one.
    if (page->shelfX + w + 1 >= AtlasPage::kSize) {
      page->shelfX = 1;
      page->shelfY += page->shelfHeight + 1;
      page->shelfHeight = 0;
    }
    if (page->shelfY + h + 1 >= AtlasPage::kSize) {
      pages_.emplace_back();
      // emplace_back() may move the pages in memory, so the pointer is taken again. Earlier pages
      // get no more glyphs.
      page = &pages_.back();
    }
    for (int y = 0; y < h; ++y) {
      // Surface rows run top to bottom; atlas rows bottom to top (GL's order, uv v up).
      const int row = page->shelfY + (h - 1 - y);
      uint8_t* dst = page->pixels.data() + (static_cast<size_t>(row) * AtlasPage::kSize + page->shelfX) * 4;
      std::copy(src + y * surface->pitch, src + y * surface->pitch + w * 4, dst);
    }
    ++page->version;
    const float size = static_cast<float>(AtlasPage::kSize);
    glyph.page = static_cast<int>(pages_.size()) - 1;
    glyph.uvMin = {static_cast<float>(page->shelfX) / size, static_cast<float>(page->shelfY) / size};
    glyph.uvMax = {static_cast<float>(page->shelfX + w) / size, static_cast<float>(page->shelfY + h) / size};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    // The rendered surface spans the font's full line (ascent at its top row).
    glyph.bearing = {0.0f, static_cast<float>(TTF_FontAscent(font_) - h)};
    page->shelfX += w + 1;
    page->shelfHeight = std::max(page->shelfHeight, h);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
}

}  // namespace pigmenta
