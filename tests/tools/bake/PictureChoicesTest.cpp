// What an imported picture bakes with, chosen from the picture itself: more pieces for more
// detail, never more than a small source can show, always within the import's bounds; a
// backdrop in the picture's own hues; the shells of its piece count.

#include <gtest/gtest.h>

#include <random>

#include "PictureChoices.h"
#include "ShellRule.h"
#include "engine/core/Color.h"

namespace pigmenta::bake {
namespace {

PixelImage Picture(int w, int h, float noise, float r, float g, float b) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> jitter(-noise, noise);
  PixelImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float* p = image.Pixel(x, y);
      const float shade = x < w / 2 ? 1.0f : 0.7f;  // one edge down the middle
      p[0] = std::clamp(r * shade + jitter(random), 0.0f, 1.0f);
      p[1] = std::clamp(g * shade + jitter(random), 0.0f, 1.0f);
      p[2] = std::clamp(b * shade + jitter(random), 0.0f, 1.0f);
      p[3] = 1.0f;
    }
  return image;
}

float Hue(const std::string& hex) {
  const Color c = *Color::FromHex(hex);
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
  if (d <= 0) return -1;
  if (hi == c.r) return 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
  if (hi == c.g) return 60.0f * ((c.b - c.r) / d + 2.0f);
  return 60.0f * ((c.r - c.g) / d + 4.0f);
}

TEST(PictureChoicesTest, DetailAsksForMorePiecesAndASmallSourceCapsThem) {
  const int flat = ChoosePieceCount(Picture(400, 300, 0.0f, 0.8f, 0.3f, 0.2f), 400, 300);
  const int busy = ChoosePieceCount(Picture(400, 300, 0.5f, 0.8f, 0.3f, 0.2f), 400, 300);
  const int small = ChoosePieceCount(Picture(64, 64, 0.5f, 0.8f, 0.3f, 0.2f), 64, 64);
  EXPECT_LT(flat, 800);
  EXPECT_GT(busy, 2 * flat);
  EXPECT_LE(busy, kMostImportedPieces);
  EXPECT_LE(small, 64 * 64 / 24 + 1);
  EXPECT_GE(small, kFewestImportedPieces);
}

TEST(PictureChoicesTest, TheGradientTakesThePicturesHueAndGreyStaysNeutral) {
  const GradientColours red = ChooseGradient(Picture(100, 100, 0.02f, 0.9f, 0.15f, 0.1f));
  const float bottom = Hue(red.bottom);
  EXPECT_TRUE(bottom < 20.0f || bottom > 340.0f) << red.bottom;
  // A light backdrop: the top paler than the bottom.
  EXPECT_GT(Color::FromHex(red.top)->g, Color::FromHex(red.bottom)->g);
  const GradientColours grey = ChooseGradient(Picture(100, 100, 0.02f, 0.5f, 0.5f, 0.5f));
  const Color top = *Color::FromHex(grey.top);
  EXPECT_NEAR(top.r, top.g, 0.05f);
}

TEST(PictureChoicesTest, TheDefinitionCarriesTheChoices) {
  const PixelImage image = Picture(300, 200, 0.3f, 0.2f, 0.6f, 0.3f);
  const LevelDefinition level = ImportedDefinition("mine:Park", image, 3000, 2000, "park.png");
  EXPECT_EQ(level.uid, "mine:Park");
  EXPECT_EQ(level.triangles, ChoosePieceCount(image, 3000, 2000));
  EXPECT_EQ(level.shells.size(), ShellsForPieces(level.triangles).size());
  EXPECT_TRUE(Color::FromHex(level.gradientTopColor) && Color::FromHex(level.gradientBottomColor));
  EXPECT_EQ(level.seed, StableHash("mine:Park"));
}

}  // namespace
}  // namespace pigmenta::bake
