// What a triangle of a cut shows and costs: its colour (un-premultiplied, lightened as over
// white where the source is see-through), whether it is kept, and its error, against a
// pixel-by-pixel sum over white.

#include <gtest/gtest.h>

#include <cmath>

#include "CutSource.h"
#include "TriangleRaster.h"

namespace pigmenta::bake {
namespace {

constexpr int kSize = 20;

// Left half opaque red, the right half's top a see-through blue (alpha 0.5), its bottom
// transparent; one opaque white column at x = 4 inside the red.
PixelImage Picture() {
  PixelImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float* p = image.Pixel(x, y);
      if (x < kSize / 2) {
        p[0] = 1.0f;
        p[1] = p[2] = x == 4 ? 1.0f : 0.0f;
        p[3] = 1.0f;
      } else if (y < kSize / 2) {
        p[2] = 0.5f;
        p[3] = 0.5f;
      }
    }
  return image;
}

// The error of showing `fill` over the triangle, summed pixel by pixel over white.
double BruteError(const PixelImage& image, IPoint a, IPoint b, IPoint c, const TriangleFill& fill) {
  double sum = 0;
  ForEachPixel(a, b, c, kSize, kSize, [&](int i, int j) {
    const float* p = image.Pixel(i, j);
    for (int k = 0; k < 3; ++k) {
      const double shown = fill.filled ? fill.color[k] : 1.0;
      const double d = p[k] + 1.0 - p[3] - shown;
      sum += d * d;
    }
  });
  return sum;
}

TEST(CutSourceTest, MeasuresColourKeepingAndErrorAsShownOverWhite) {
  const PixelImage image = Picture();
  const CutSource source(image, 0.5f);
  struct Case {
    const char* what;
    IPoint a, b, c;
    bool filled;
    float color[3];  // negative: not checked
  };
  const Case cases[] = {
      {"flat opaque red", {12, 2}, {18, 2}, {12, 18}, true, {1, 0, 0}},
      {"see-through blue shows as over white", {22, 2}, {38, 2}, {22, 18}, true, {0.5f, 0.5f, 1}},
      {"mostly transparent is not kept", {22, 22}, {38, 22}, {38, 38}, false, {-1, -1, -1}},
      {"red with a white stripe", {2, 2}, {16, 2}, {2, 30}, true, {-1, -1, -1}},
      {"straddling opaque and transparent", {14, 24}, {30, 24}, {14, 38}, true, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    const TriangleFill fill = source.Measure(c.a, c.b, c.c);
    EXPECT_EQ(fill.filled, c.filled) << c.what;
    if (c.color[0] >= 0) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(fill.color[k], c.color[k], 1e-5) << c.what;
    }
    EXPECT_NEAR(fill.error, BruteError(image, c.a, c.b, c.c, fill), 1e-6) << c.what;
    int pixels = 0;
    ForEachPixel(c.a, c.b, c.c, kSize, kSize, [&](int, int) { ++pixels; });
    EXPECT_EQ(fill.pixels, pixels) << c.what;
  }
  EXPECT_GT(source.Measure({2, 2}, {16, 2}, {2, 30}).error, 1.0);
  EXPECT_EQ(source.OpaquePixels(), kSize * kSize / 2 + kSize * kSize / 4);
}

TEST(CutSourceTest, WorstPixelKeepsItsSpacingFromTheCorners) {
  const PixelImage image = Picture();
  const CutSource source(image, 0.5f);
  const IPoint a{2, 2}, b{16, 2}, c{2, 30};
  const TriangleFill fill = source.Measure(a, b, c);
  const auto flat = [](int, int) { return 1.0; };
  const auto worst = source.WorstPixel(a, b, c, fill, 0.0, flat);
  ASSERT_TRUE(worst.has_value());
  EXPECT_EQ(worst->x, 4);  // the white stripe is furthest from the mostly red fill
  // Too far from every corner for any pixel of this small triangle.
  EXPECT_FALSE(source.WorstPixel(a, b, c, fill, 8.0, flat).has_value());
  // A flat fill shows no error to split at.
  const IPoint d{12, 2}, e{18, 2}, f{12, 18};
  EXPECT_FALSE(source.WorstPixel(d, e, f, source.Measure(d, e, f), 0.0, flat).has_value());
}

}  // namespace
}  // namespace pigmenta::bake
