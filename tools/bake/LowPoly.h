#pragma once
// LowPoly: turns a raster picture into a flat-shaded triangle picture.
//
// Vertices are thrown as darts (a Poisson-disk sampling with a spacing that shrinks where the
// picture changes): first along the silhouette, then along colour edges (thinned gradient
// maxima, strongest first), then over the rest of the opaque area in a seeded random order.
// Darts on edges and outlines make triangle sides follow them; the spacing keeps triangles
// even-sized and spread over flat areas. A Delaunay triangulation of the darts is then kept
// where most of a triangle is opaque, each triangle filled with the mean colour under it.
// The spacing scale is found by bisection so the picture ends near the wanted triangle count
// (within half a percent when some scale gets there; dart sets jump with the scale).

#include <cstdint>
#include <functional>
#include <vector>

#include "Image.h"
#include "Triangulation.h"

namespace pigmenta::bake {

struct LowPolyOptions {
  /// How many filled triangles the picture should end with (at least 2).
  int targetTriangles = 150;
  /// Pixels at or above this alpha count as the picture's opaque area.
  float alphaThreshold = 0.5f;
  /// How much denser vertices get at edges than on flat colour (spacing shrinks by up to the
  /// square root of 1 + this).
  float edgeEmphasis = 8.0f;
  /// Seed of the random dart order.
  uint64_t seed = 1;
};

/// One filled triangle, counter-clockwise on the doubled pixel grid (see TriangleRaster.h).
struct LowPolyTriangle {
  IPoint v[3];
  /// Mean un-premultiplied source colour under the triangle, 0..1.
  float color[3] = {0, 0, 0};
  /// Pixels the triangle owns.
  int pixels = 0;
};

struct LowPolyPicture {
  int width = 0;
  int height = 0;
  /// Filled triangles, ordered top to bottom, then left to right, by centroid.
  std::vector<LowPolyTriangle> triangles;
  /// Pixels of the source at or above the alpha threshold.
  int64_t opaquePixels = 0;
  /// Vertices of the triangulation (the rectangle's four corners not counted).
  int vertices = 0;
};

/// Called after each trial of the bisection with the trial number and the number of trials.
using ProgressFn = std::function<void(int step, int steps)>;

/// Builds the low-poly picture. Deterministic: the same image and options give the same result.
LowPolyPicture BuildLowPoly(const PixelImage& image, const LowPolyOptions& options, const ProgressFn& progress = {});

/// Renders the triangles flat (no anti-aliasing) at the picture's size, premultiplied,
/// transparent where no triangle is.
PixelImage RenderLowPoly(const LowPolyPicture& picture);

}  // namespace pigmenta::bake
