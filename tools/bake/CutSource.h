#pragma once
// CutSource: the picture as the cut sees it. Measures what a flat triangle over it looks like
// (kept or not, its colour) and how far that is from the source, in the terms the bake report's
// PSNR uses: both composited over white, summed over the pixels the triangle owns.

#include <cstdint>
#include <optional>
#include <vector>

#include "Image.h"
#include "Triangulation.h"

namespace pigmenta::bake {

/// What one triangle of a cut shows.
struct TriangleFill {
  /// Kept as a piece: most of its pixels are opaque.
  bool filled = false;
  /// The source colour under the triangle, 0..1: the mean un-premultiplied colour, shown as
  /// it looks over white where the source is see-through (a wing of tinted glass stays light
  /// instead of turning into its saturated tint). Weighted by coverage, so the anti-aliased
  /// rim of an opaque shape barely lightens its pieces.
  float color[3] = {0, 0, 0};
  /// Pixels the triangle owns.
  int pixels = 0;
  /// Summed squared difference over white between the source and what the triangle shows
  /// (its flat colour when kept, nothing otherwise), over its pixels and three channels.
  double error = 0;
};

class CutSource {
 public:
  /// `image` must outlive the source. Pixels at or above `alphaThreshold` are opaque.
  CutSource(const PixelImage& image, float alphaThreshold);

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  bool Opaque(int x, int y) const { return texels_[static_cast<size_t>(y) * image_.width + x].opaque != 0; }
  int64_t OpaquePixels() const { return opaquePixels_; }

  /// The fill of the counter-clockwise triangle (a, b, c) on the doubled grid.
  TriangleFill Measure(IPoint a, IPoint b, IPoint c) const;

  /// The pixel of the triangle the flat fill gets most wrong, each pixel's error weighted by
  /// `weight(x, y)`, among the pixels at least `spacing` pixels from the triangle's corners.
  /// Nothing when no such pixel shows any error.
  template <typename Weight>
  std::optional<IPoint> WorstPixel(IPoint a, IPoint b, IPoint c, const TriangleFill& fill, double spacing,
                                   Weight&& weight) const;

  /// A vertex for a dart at pixel (x, y): the pixel centre on the doubled grid, except on the
  /// silhouette, where it moves half a pixel out onto the border between opaque and
  /// transparent pixels, so the pieces' outline runs along the opaque area's border instead of
  /// half a pixel inside it. Never onto the rectangle's border, where a vertex would cut a
  /// triangle into a sliver of zero area.
  IPoint VertexAt(int x, int y) const;

 private:
  /// The squared error of pixel (x, y) under `fill`.
  double PixelError(int x, int y, const TriangleFill& fill) const;

  // What a triangle's measure sums per pixel, side by side so a row of a triangle is one
  // contiguous run: premultiplied colour and alpha, alpha squared (for the coverage weight),
  // the pixel's squared distance from black over white (for a kept triangle's error), its
  // squared error when left empty, and whether it is opaque.
  struct Texel {
    float r, g, b, a, alphaSquared, whiteSquared, emptyError, opaque;
  };

  const PixelImage& image_;
  std::vector<Texel> texels_;
  int64_t opaquePixels_ = 0;
};

}  // namespace pigmenta::bake

#include "TriangleRaster.h"

namespace pigmenta::bake {

template <typename Weight>
std::optional<IPoint> CutSource::WorstPixel(IPoint a, IPoint b, IPoint c, const TriangleFill& fill, double spacing,
                                            Weight&& weight) const {
  // Corners and pixel centres are on the doubled grid, so distances there are twice as long.
  const double reach2 = 4.0 * spacing * spacing;
  const IPoint corners[3] = {a, b, c};
  double best = 0.0;
  std::optional<IPoint> worst;
  ForEachPixel(a, b, c, image_.width, image_.height, [&](int i, int j) {
    const double e = PixelError(i, j, fill);
    if (e <= 0.0) return;
    const double score = e * weight(i, j);
    if (score <= best) return;
    for (const IPoint& k : corners) {
      const double dx = 2 * i + 1 - k.x, dy = 2 * j + 1 - k.y;
      if (dx * dx + dy * dy < reach2) return;
    }
    best = score;
    worst = IPoint{i, j};
  });
  return worst;
}

}  // namespace pigmenta::bake
