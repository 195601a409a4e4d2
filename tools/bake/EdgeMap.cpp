#include "EdgeMap.h"

#include <algorithm>
#include <cmath>

namespace pigmenta::bake {
namespace {

// Weights per premultiplied channel, luma-like for colour; alpha counts like a colour so
// outlines attract vertices as much as edges inside.
constexpr float kWeight[4] = {0.30f, 0.59f, 0.11f, 0.5f};
// Gradient magnitude at which density is at its highest.
constexpr float kEdgeFull = 0.20f;
// Thinned gradient maxima above this count as edges that darts are thrown along first.
constexpr float kEdgeThreshold = 0.05f;

}  // namespace

EdgeMap::EdgeMap(const PixelImage& image, float edgeEmphasis) : width_(image.width), height_(image.height) {
  const int w = width_, h = height_;
  std::vector<float> mag(static_cast<size_t>(w) * h, 0.0f);
  gradX_.assign(mag.size(), 0.0f);
  gradY_.assign(mag.size(), 0.0f);
  auto at = [&](int x, int y, int c) {
    return image.Pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1))[c];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float g2 = 0.0f, sx = 0.0f, sy = 0.0f;
      for (int c = 0; c < 4; ++c) {
        const float gx = (at(x + 1, y - 1, c) + 2 * at(x + 1, y, c) + at(x + 1, y + 1, c) -
                          at(x - 1, y - 1, c) - 2 * at(x - 1, y, c) - at(x - 1, y + 1, c)) * 0.25f;
        const float gy = (at(x - 1, y + 1, c) + 2 * at(x, y + 1, c) + at(x + 1, y + 1, c) -
                          at(x - 1, y - 1, c) - 2 * at(x, y - 1, c) - at(x + 1, y - 1, c)) * 0.25f;
        g2 += kWeight[c] * (gx * gx + gy * gy);
        // The dominant direction, signs aligned so channels do not cancel.
        const float sign = (gx * sx + gy * sy) < 0 ? -1.0f : 1.0f;
        sx += sign * kWeight[c] * gx;
        sy += sign * kWeight[c] * gy;
      }
      const size_t i = static_cast<size_t>(y) * w + x;
      mag[i] = std::sqrt(g2);
      gradX_[i] = sx;
      gradY_[i] = sy;
    }
  }
  magnitude_ = mag;
  // Spread the density a little so spacing changes smoothly towards an edge.
  std::vector<float> blurred = mag;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<float> tmp(blurred.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float s = 0;
        for (int d = -2; d <= 2; ++d) s += blurred[static_cast<size_t>(y) * w + std::clamp(x + d, 0, w - 1)];
        tmp[static_cast<size_t>(y) * w + x] = s / 5.0f;
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float s = 0;
        for (int d = -2; d <= 2; ++d) s += tmp[static_cast<size_t>(std::clamp(y + d, 0, h - 1)) * w + x];
        blurred[static_cast<size_t>(y) * w + x] = s / 5.0f;
      }
  }
  density_.resize(blurred.size());
  for (size_t i = 0; i < blurred.size(); ++i) {
    const float e = std::min(std::max(blurred[i], magnitude_[i]) / kEdgeFull, 1.0f);
    density_[i] = 1.0f + edgeEmphasis * e;
  }
}

bool EdgeMap::IsEdgeMaximum(int x, int y) const {
  const int w = width_, h = height_;
  const size_t i = static_cast<size_t>(y) * w + x;
  const float m = magnitude_[i];
  if (m < kEdgeThreshold || x == 0 || y == 0 || x == w - 1 || y == h - 1) return false;
  // Compare with the two neighbours along the gradient (quantised to 8 directions).
  const float gx = gradX_[i], gy = gradY_[i];
  int dx = 0, dy = 0;
  if (std::abs(gx) > 2.414f * std::abs(gy)) dx = 1;
  else if (std::abs(gy) > 2.414f * std::abs(gx)) dy = 1;
  else { dx = 1; dy = (gx * gy > 0) ? 1 : -1; }
  const float a = magnitude_[static_cast<size_t>(y + dy) * w + x + dx];
  const float b = magnitude_[static_cast<size_t>(y - dy) * w + x - dx];
  return m >= a && m > b;
}

}  // namespace pigmenta::bake
