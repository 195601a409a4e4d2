// The sprites as the game loads them: every PNG the manifest names, at its size, with art that
// fits inside the canvas, and sliced sprites whose stretching zones stretch without smearing.

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "content/BundleFiles.h"

namespace pigmenta::content {
namespace {

struct PixelImage {
  int Width = 0;
  int Height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> Pixels{nullptr, stbi_image_free};

  const unsigned char* At(int x, int y) const { return Pixels.get() + 4 * (y * Width + x); }
};

PixelImage Load(const std::string& path) {
  PixelImage image;
  int channels = 0;
  image.Pixels.reset(stbi_load(path.c_str(), &image.Width, &image.Height, &channels, 4));
  return image;
}

// Largest channel difference between two pixels, colour weighted by coverage so a change of
// colour where nothing is drawn does not count.
int Difference(const unsigned char* a, const unsigned char* b) {
  int largest = std::abs(a[3] - b[3]);
  for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[c] * a[3] - b[c] * b[3]) / 255);
  return largest;
}

class SpriteBundle : public ::testing::Test {
 protected:
  void SetUp() override {
    manifest_ = ReadJson(SourcePath("content/sprites/sprites.json"));
    ASSERT_FALSE(manifest_.is_discarded()) << "sprites.json does not parse";
  }
  const nlohmann::json& Sprites() const { return manifest_.at("Sprites"); }

 private:
  nlohmann::json manifest_;
};

TEST_F(SpriteBundle, HoldsTheSpritesTheGameAsksForByName) {
  std::set<std::string> names;
  for (const nlohmann::json& sprite : Sprites()) {
    EXPECT_TRUE(names.insert(sprite.at("Name").get<std::string>()).second) << "listed twice: " << sprite.at("Name");
  }
  for (const char* name : {"Shell_Bomb", "Shell_Fan", "Shell_PenetrationBall", "Shell_Rocket", "Shell_Rockets",
                           "Shell_Shuriken", "Shell_SteelBall", "GEMS", "HEALTH"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
  EXPECT_GE(names.size(), 40u);
}

TEST_F(SpriteBundle, EveryEntryDescribesAUsableSprite) {
  for (const nlohmann::json& sprite : Sprites()) {
    SCOPED_TRACE(sprite.dump());
    EXPECT_GT(sprite.at("Width").get<int>(), 0);
    EXPECT_GT(sprite.at("Height").get<int>(), 0);
    EXPECT_GT(sprite.at("PixelsPerUnit").get<float>(), 0.0f);
    for (float p : sprite.at("Pivot")) {
      EXPECT_GE(p, 0.0f);
      EXPECT_LE(p, 1.0f);
    }
    if (!sprite.contains("Border")) continue;
    const nlohmann::json& b = sprite.at("Border");
    for (const char* side : {"Left", "Right", "Top", "Bottom"}) EXPECT_GE(b.at(side).get<int>(), 0) << side;
    EXPECT_LT(b.at("Left").get<int>() + b.at("Right").get<int>(), sprite.at("Width").get<int>());
    EXPECT_LT(b.at("Top").get<int>() + b.at("Bottom").get<int>(), sprite.at("Height").get<int>());
  }
}

TEST_F(SpriteBundle, EveryPngHasItsListedSizeAndVisibleArt) {
  for (const nlohmann::json& sprite : Sprites()) {
    const std::string name = sprite.at("Name");
    SCOPED_TRACE(name);
    const PixelImage image = Load(BundlePath("sprites/" + name + ".png"));
    ASSERT_NE(image.Pixels, nullptr) << "missing or unreadable PNG";
    EXPECT_EQ(image.Width, sprite.at("Width").get<int>());
    EXPECT_EQ(image.Height, sprite.at("Height").get<int>());
    int covered = 0;
    for (int y = 0; y < image.Height; ++y) {
      for (int x = 0; x < image.Width; ++x) covered += image.At(x, y)[3] > 128 ? 1 : 0;
    }
    EXPECT_GT(covered, image.Width * image.Height / 50) << "next to nothing drawn";
  }
}

TEST_F(SpriteBundle, ArtIsNotCutOffAtTheCanvasEdge) {
  // Sliced sprites and full-screen backdrops run to their edges by design; every other
  // sprite keeps clear of them.
  for (const nlohmann::json& sprite : Sprites()) {
    if (sprite.contains("Border")) continue;
    const std::string name = sprite.at("Name");
    if (name.ends_with("Backdrop")) continue;
    SCOPED_TRACE(name);
    const PixelImage image = Load(BundlePath("sprites/" + name + ".png"));
    ASSERT_NE(image.Pixels, nullptr);
    int edgeAlpha = 0;
    for (int x = 0; x < image.Width; ++x) {
      edgeAlpha = std::max({edgeAlpha, int{image.At(x, 0)[3]}, int{image.At(x, image.Height - 1)[3]}});
    }
    for (int y = 0; y < image.Height; ++y) {
      edgeAlpha = std::max({edgeAlpha, int{image.At(0, y)[3]}, int{image.At(image.Width - 1, y)[3]}});
    }
    EXPECT_LE(edgeAlpha, 24);
  }
}

TEST_F(SpriteBundle, SlicedSpritesStretchWithoutSmearingDetail) {
  // Between the borders a sprite is stretched: any detail there (a curve, a highlight's end)
  // would smear, so neighbouring columns (and rows) of a stretch zone may differ only as much
  // as a smooth gradient does.
  constexpr int kTolerance = 8;  // a gradient; an anti-aliased edge steps by far more
  for (const nlohmann::json& sprite : Sprites()) {
    if (!sprite.contains("Border")) continue;
    const std::string name = sprite.at("Name");
    SCOPED_TRACE(name);
    const PixelImage image = Load(BundlePath("sprites/" + name + ".png"));
    ASSERT_NE(image.Pixels, nullptr);
    const nlohmann::json& b = sprite.at("Border");
    const int left = b.at("Left");
    const int right = image.Width - b.at("Right").get<int>();
    const int top = b.at("Top");
    const int bottom = image.Height - b.at("Bottom").get<int>();
    int worstColumn = 0;
    for (int y = 0; y < image.Height; ++y) {
      for (int x = left + 1; x < right; ++x) worstColumn = std::max(worstColumn, Difference(image.At(x - 1, y), image.At(x, y)));
    }
    int worstRow = 0;
    for (int y = top + 1; y < bottom; ++y) {
      for (int x = 0; x < image.Width; ++x) worstRow = std::max(worstRow, Difference(image.At(x, y - 1), image.At(x, y)));
    }
    EXPECT_LE(worstColumn, kTolerance) << "detail between the left and right borders";
    EXPECT_LE(worstRow, kTolerance) << "detail between the top and bottom borders";
  }
}

}  // namespace
}  // namespace pigmenta::content
