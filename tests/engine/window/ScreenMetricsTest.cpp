/*
 * Checks how a fixed portrait aspect is fitted into a drawable and how window, normalised and
 * viewport coordinates map to the fitted screen's pixels. FitAspect is tested alone first, then
 * ScreenMetrics::Make combines window points, drawable pixels and the aspect for the conversions.
 */
#include "engine/window/ScreenMetrics.h"

#include <gtest/gtest.h>

namespace pigmenta {
namespace {

TEST(FitAspect, KeepsThePortraitAspectCentredInAnyDrawable) {
  struct Case {
    const char* name;
    int width, height;
    ScreenRect expected;
  };
  // Sizes and offsets round down. For 1920x1080 the width is 1080 * 540 / 960 = 607.5, kept as
  // 607, and the left bar is (1920 - 607) / 2 = 656.5, kept as 656.
  const Case cases[] = {
      {"exact fit", 540, 960, {0, 0, 540, 960}},
      {"exact fit at 2x", 1080, 1920, {0, 0, 1080, 1920}},
      {"landscape monitor: bars left and right", 1920, 1080, {656, 0, 607, 1080}},
      {"square: bars left and right", 1000, 1000, {219, 0, 562, 1000}},
      {"taller phone: bars top and bottom", 1080, 2400, {0, 240, 1080, 1920}},
      {"one pixel wide", 1, 960, {0, 479, 1, 1}},
      {"empty drawable", 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitAspect(c.width, c.height, 540, 960), c.expected) << c.name;
  }
  EXPECT_EQ(FitAspect(800, 600, 0, 960), (ScreenRect{0, 0, 800, 600})) << "a degenerate aspect fills the drawable";
}

TEST(ScreenMetrics, ConvertsEveryCoordinateSystemToScreenPixelsFromTheBottomLeft) {
  // A 540x960-point window on a 2x display: 1080x1920 pixels, no bars.
  const ScreenMetrics dense = ScreenMetrics::Make(540, 960, 1080, 1920, 540, 960);
  // Window and normalised y run down from the top, so they are flipped: 0.25 becomes 0.75 * 1920 =
  // 1440. Viewport y already runs up, so 0.1 is simply 192.
  EXPECT_EQ(dense.WindowPointToScreen(0.0f, 0.0f), Vec2(0.0f, 1920.0f));
  EXPECT_EQ(dense.WindowPointToScreen(270.0f, 960.0f), Vec2(540.0f, 0.0f));
  EXPECT_EQ(dense.NormalizedToScreen(0.25f, 0.25f), Vec2(270.0f, 1440.0f));
  EXPECT_EQ(dense.ViewportToScreen({0.5f, 0.1f}), Vec2(540.0f, 192.0f));
  EXPECT_EQ(dense.ScreenToViewport({540.0f, 192.0f}), Vec2(0.5f, 0.1f));

  // Letterboxed: points over the left bar are left of the screen (negative x).
  const ScreenMetrics wide = ScreenMetrics::Make(1920, 1080, 1920, 1080, 540, 960);
  // The 656-pixel bar is subtracted and the result is not clamped, so x = 10 lands near -646.
  EXPECT_EQ(wide.WindowPointToScreen(656.0f, 1080.0f), Vec2(0.0f, 0.0f));
  EXPECT_LT(wide.WindowPointToScreen(10.0f, 500.0f).x, 0.0f);
}

TEST(ScreenMetrics, ZeroSizedWindowDoesNotDivideByZero) {
  const ScreenMetrics minimised = ScreenMetrics::Make(0, 0, 0, 0, 540, 960);
  const Vec2 point = minimised.WindowPointToScreen(5.0f, 5.0f);
  // Only finiteness is required here; the value for an empty window is left open.
  EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
  const Vec2 viewport = minimised.ScreenToViewport({3.0f, 3.0f});
  EXPECT_TRUE(std::isfinite(viewport.x) && std::isfinite(viewport.y));
}

}  // namespace
}  // namespace pigmenta
