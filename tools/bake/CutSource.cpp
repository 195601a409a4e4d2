/*
 * Reduces a premultiplied picture to per-pixel terms that can simply be added up, so one walk over
 * a triangle's pixels yields its colour, whether it is kept, and its error. The constructor
 * prepares the terms, Measure sums them, and PixelError gives the same error for a single pixel
 * when the worst one is sought. VertexAt turns a chosen pixel into a mesh vertex.
 */
#include "CutSource.h"

#include <algorithm>
#include <cmath>

namespace pigmenta::bake {

CutSource::CutSource(const PixelImage& image, float alphaThreshold) : image_(image) {
  const size_t n = static_cast<size_t>(image.width) * image.height;
  texels_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const float* p = &image.rgba[i * 4];
    Texel& t = texels_[i];
    t = {p[0], p[1], p[2], p[3], p[3] * p[3], 0, 0, p[3] >= alphaThreshold ? 1.0f : 0.0f};
    for (int k = 0; k < 3; ++k) {
      // w is the channel over white; d is its distance from bare white, (p + 1 - a) - 1. Opaque
      // black left empty thus costs 3 over the three channels, a transparent pixel nothing.
      const float w = p[k] + 1.0f - p[3], d = p[k] - p[3];
      t.whiteSquared += w * w;
      t.emptyError += d * d;
    }
    opaquePixels_ += t.opaque != 0;
  }
}

// The entries of sum follow the order of Texel's fields, so sum[3] is alpha and sum[7] the opaque
// count.
TriangleFill CutSource::Measure(IPoint a, IPoint b, IPoint c) const {
  // Sums of the texels' fields, in double: a kept triangle's error is a small difference of
  // large sums, and flips and moves compare such errors.
  double sum[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int n = 0;
  ForEachSpan(a, b, c, image_.width, image_.height, [&](int j, int first, int last) {
    const Texel* t = &texels_[static_cast<size_t>(j) * image_.width];
    double row[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = first; i <= last; ++i) {
      row[0] += t[i].r; row[1] += t[i].g; row[2] += t[i].b; row[3] += t[i].a;
      row[4] += t[i].alphaSquared; row[5] += t[i].whiteSquared; row[6] += t[i].emptyError; row[7] += t[i].opaque;
    }
    for (int k = 0; k < 8; ++k) sum[k] += row[k];
    n += last - first + 1;
  });
  TriangleFill f;
  f.pixels = n;
  if (n == 0) {
    // A sliver between pixel centres takes the pixel under its centroid and owns no error.
    const int i = std::clamp((a.x + b.x + c.x) / 6, 0, image_.width - 1);
    // Dividing by 6 averages three corners and leaves the doubled grid in one go: 10, 11 and 12
    // give 33 / 6, row 5.
    const int j = std::clamp((a.y + b.y + c.y) / 6, 0, image_.height - 1);
    const float* p = image_.Pixel(i, j);
    f.filled = Opaque(i, j);
    for (int k = 0; k < 3; ++k) f.color[k] = p[3] > 0 ? std::clamp(p[k] + 1.0f - p[3], 0.0f, 1.0f) : 0.0f;
    return f;
  }
  // A strict majority: 3 opaque pixels of 6 leave the triangle out, 4 keep it.
  f.filled = 2 * std::lround(sum[7]) > n;
  const double alpha = sum[3];
  // The mean alpha weighted by alpha itself: nine opaque pixels and one at 0.5 give 9.25 / 9.5,
  // about 0.97, where a plain mean gives 0.95.
  const double cover = alpha > 0 ? sum[4] / alpha : 1.0;
  for (int k = 0; k < 3; ++k)
    f.color[k] = alpha > 0 ? static_cast<float>(std::clamp(sum[k] / alpha * cover + 1.0 - cover, 0.0, 1.0)) : 0.0f;
  if (!f.filled) {
    f.error = sum[6];
    return f;
  }
  // Per channel, colour c over pixels w costs sum(w^2) - 2 c sum(w) + n c^2, and
  // sum(w) = sum(premultiplied) + n - sum(alpha).
  double error = sum[5];
  for (int k = 0; k < 3; ++k) {
    const double shown = f.color[k], white = sum[k] + n - alpha;
    error += shown * (n * shown - 2.0 * white);
  }
  // Rounding can take a perfect fit slightly below zero, and TryMove's early stop needs errors
  // that are not negative.
  f.error = std::max(error, 0.0);
  return f;
}

double CutSource::PixelError(int x, int y, const TriangleFill& fill) const {
  const Texel& t = texels_[static_cast<size_t>(y) * image_.width + x];
  if (!fill.filled) return t.emptyError;
  const float p[3] = {t.r, t.g, t.b};
  double e = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = p[k] + 1.0 - t.a - fill.color[k];
    e += d * d;
  }
  return e;
}

// Clear pixels on opposite sides cancel out. Pixel (3, 2) with only its right neighbour clear
// gives (8, 5) instead of (7, 5).
IPoint CutSource::VertexAt(int x, int y) const {
  const int w = image_.width, h = image_.height;
  auto clear = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && !Opaque(i, j); };
  const int dx = (clear(x + 1, y) ? 1 : 0) - (clear(x - 1, y) ? 1 : 0);
  const int dy = (clear(x, y + 1) ? 1 : 0) - (clear(x, y - 1) ? 1 : 0);
  return {2 * x + 1 + dx, 2 * y + 1 + dy};
}

}  // namespace pigmenta::bake
