/*
 * Fits a rectangle of the game's aspect into the drawable and converts positions to and from it.
 * Make clamps the sizes to at least 1 before calling FitAspect, and the conversions divide by
 * those stored sizes. Results are not clamped, so a point over the bars comes out negative or
 * beyond the screen's size.
 */
#include "engine/window/ScreenMetrics.h"

#include <algorithm>
#include <cstdint>

namespace pigmenta {

ScreenRect FitAspect(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0 || aspectWidth <= 0 || aspectHeight <= 0) {
    return {0, 0, std::max(drawableWidth, 0), std::max(drawableHeight, 0)};
  }
  // Integer cross-multiplication keeps an exact fit exact (540x960 in 1080x1920 has no bars).
  const int64_t wide = int64_t{drawableWidth} * aspectHeight;
  const int64_t tall = int64_t{drawableHeight} * aspectWidth;
  ScreenRect rect;
  // For 9:16 in a 1920x1080 drawable, wide is 30720 and tall 9720: the height stays 1080, the
  // width is 9720 / 16 = 607, and x becomes 656, leaving the odd pixel to the right bar.
  if (wide > tall) {  // the drawable is wider than the game: bars left and right
    rect.height = drawableHeight;
    rect.width = static_cast<int>(tall / aspectHeight);
  } else {            // taller (or exact): bars top and bottom
    rect.width = drawableWidth;
    rect.height = static_cast<int>(wide / aspectWidth);
  }
  // Integer division can give 0 for an extreme aspect.
  rect.width = std::max(rect.width, 1);
  rect.height = std::max(rect.height, 1);
  rect.x = (drawableWidth - rect.width) / 2;
  rect.y = (drawableHeight - rect.height) / 2;
  return rect;
}

ScreenMetrics ScreenMetrics::Make(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight,
                                  int aspectWidth, int aspectHeight) {
  ScreenMetrics metrics;
  metrics.windowWidth = std::max(windowWidth, 1);
  metrics.windowHeight = std::max(windowHeight, 1);
  metrics.drawableWidth = std::max(drawableWidth, 1);
  metrics.drawableHeight = std::max(drawableHeight, 1);
  metrics.screen = FitAspect(metrics.drawableWidth, metrics.drawableHeight, aspectWidth, aspectHeight);
  return metrics;
}

Vec2 ScreenMetrics::WindowPointToScreen(float x, float y) const {
  const float pixelX = x * static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
  const float pixelY = y * static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
  // Input y runs down while screen.y counts from the bottom, so y is flipped first. With a 540x960
  // window, a 1080x1920 drawable and no bars, (270, 240) becomes (540, 1440).
  return {pixelX - static_cast<float>(screen.x),
          static_cast<float>(drawableHeight) - pixelY - static_cast<float>(screen.y)};
}

Vec2 ScreenMetrics::NormalizedToScreen(float x, float y) const {
  const float pixelX = x * static_cast<float>(drawableWidth);
  const float pixelY = y * static_cast<float>(drawableHeight);
  return {pixelX - static_cast<float>(screen.x),
          static_cast<float>(drawableHeight) - pixelY - static_cast<float>(screen.y)};
}

Vec2 ScreenMetrics::ViewportToScreen(Vec2 viewport) const {
  return {viewport.x * static_cast<float>(screen.width), viewport.y * static_cast<float>(screen.height)};
}

Vec2 ScreenMetrics::ScreenToViewport(Vec2 screenPosition) const {
  // The fields are public, so a size of 0 set by hand is still guarded here.
  return {screenPosition.x / static_cast<float>(std::max(screen.width, 1)),
          screenPosition.y / static_cast<float>(std::max(screen.height, 1))};
}

}  // namespace pigmenta
