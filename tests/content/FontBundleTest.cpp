// The fonts in the bundle: each role of fonts.json has its file, and every font can set both
// of the game's languages.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/BundleFiles.h"

namespace pigmenta::content {
namespace {

class FontBundle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(FontBundle, EveryRoleHasAFontWithLatinAndCyrillicGlyphs) {
  const nlohmann::json roles = ReadJson(BundlePath("fonts/fonts.json"));
  ASSERT_FALSE(roles.is_discarded()) << "the bundle's fonts.json is missing or does not parse";
  for (const char* role : {"Display", "Body"}) EXPECT_TRUE(roles.contains(role)) << role;
  // Letters from both alphabets, digits and the punctuation the counters and timers use.
  const char32_t glyphs[] = {U'A', U'z', U'0', U'9', U':', U'%', U'Ж', U'я', U'Ё', U'й', U'«', U'»'};
  for (const auto& [role, entry] : roles.items()) {
    const std::string file = entry.at("File");
    SCOPED_TRACE(role + ": " + file);
    TTF_Font* font = TTF_OpenFont(BundlePath("fonts/" + file).c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (char32_t glyph : glyphs) EXPECT_NE(TTF_GlyphIsProvided32(font, glyph), 0) << "U+" << std::hex << +glyph;
    TTF_CloseFont(font);
  }
}

TEST(FontLicences, TravelWithTheFonts) {
  for (const char* file : {"fonts/Comfortaa-LICENSE.txt", "fonts/DejaVu-LICENSE.txt"}) {
    std::ifstream licence(BundlePath(file));
    std::ostringstream text;
    text << licence.rdbuf();
    EXPECT_NE(text.str().find("Copyright"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace pigmenta::content
