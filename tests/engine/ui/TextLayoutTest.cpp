/*
 * Lays out real strings in a DejaVu font and checks the line count, final font size, fits flag and
 * extent of the quads. The fixture loads the font, LayoutText turns text, rectangle and settings
 * into pages of quads, and Bounds folds those pages into one rectangle to compare with the
 * requested one. Glyph caching and UTF-8 decoding are tested directly, without a layout.
 */
#include <gtest/gtest.h>

#include "engine/ui/DejaVuFont.h"

#include <fstream>
#include <sstream>

#include "engine/ui/TextLayout.h"

namespace pigmenta {
namespace {

// The extent of every glyph quad of a layout.
Rect Bounds(const TextLayoutResult& result) {
  // Starting inside out lets the first vertex set both corners. A layout without vertices gives a
  // size of about -2e9, not zero.
  Vec2 lo(1e9f), hi(-1e9f);
  for (const UIMesh& page : result.pages) {
    for (const UIVertex& v : page.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
  }
  return {lo, hi - lo};
}

class TextLayoutTest : public ::testing::Test {
 protected:
  std::unique_ptr<Font> font = LoadDejaVu();
};

TEST_F(TextLayoutTest, FontHasLatinAndCyrillicAndRejectsGarbage) {
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->HasGlyph(U'A'));
  EXPECT_TRUE(font->HasGlyph(U'Ж'));
  LogCapture capture;
  EXPECT_EQ(Font::FromBytes("junk", "not a font at all"), nullptr);
  EXPECT_TRUE(capture.Contains("font junk cannot load"));
}

TEST_F(TextLayoutTest, WrapsWithinTheWidthAndCentres) {
  TextSettings settings;
  settings.fontSize = 40;
  const Rect rect{{-200, -150}, {400, 300}};
  const auto result = LayoutText(*font, "Break the picture into colour!", rect, settings, Color::White());
  EXPECT_GE(result.lineCount, 2);
  EXPECT_TRUE(result.fits);
  const Rect bounds = Bounds(result);
  EXPECT_GE(bounds.min.x, rect.min.x - 1);
  EXPECT_LE(bounds.Max().x, rect.Max().x + 1);
  EXPECT_NEAR(bounds.Center().x, 0, 25);  // centred within a glyph's slack
  EXPECT_NEAR(bounds.Center().y, 0, 25);
}

TEST_F(TextLayoutTest, ShrinkToFitLowersTheSizeUntilTheTextFits) {
  TextSettings settings;
  settings.fontSize = 80;
  settings.wrap = false;
  settings.shrinkToFit = true;
  settings.minFontSize = 10;
  const Rect button{{0, 0}, {260, 90}};
  const auto result = LayoutText(*font, "Продолжить", button, settings, Color::White());  // "Continue" in Russian
  EXPECT_TRUE(result.fits);
  EXPECT_LT(result.fontSize, 80);
  EXPECT_LE(Bounds(result).size.x, 261);
  // The same text in the same box must not fit at the full 80, which shows that shrinking made the
  // first layout fit.
  settings.shrinkToFit = false;
  EXPECT_FALSE(LayoutText(*font, "Продолжить", button, settings, Color::White()).fits);
}

TEST_F(TextLayoutTest, LinesBreakOnNewlinesAndBadUtf8Survives) {
  TextSettings settings;
  settings.fontSize = 30;
  const Rect rect{{0, 0}, {1000, 1000}};
  EXPECT_EQ(LayoutText(*font, "one\ntwo\nthree", rect, settings, Color::White()).lineCount, 3);
  // C3 opens a two-byte sequence but 28 is no continuation byte, so C3 alone becomes U+FFFD and 28
  // is still read as '('.
  EXPECT_EQ(DecodeUtf8("a\xC3\x28z"), (std::u32string{U'a', 0xFFFD, U'(', U'z'}));
  const auto result = LayoutText(*font, "\xFF\xFE broken", rect, settings, Color::White());
  EXPECT_EQ(result.lineCount, 1);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedOncePerSize) {
  const Glyph& first = font->GetGlyph(U'g', 32);
  // Read after the first call, so that call's drawing is already counted and the second must add
  // nothing.
  const uint64_t version = font->Pages().at(0).version;
  const Glyph& again = font->GetGlyph(U'g', 32);
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(font->Pages().at(0).version, version);
  EXPECT_EQ(font->GetGlyph(U' ', 32).page, -1);  // spaces take no atlas room
  EXPECT_GT(font->GetGlyph(U' ', 32).advance, 0);
}

}  // namespace
}  // namespace pigmenta
