#pragma once
// EdgeMap: where a picture changes. Per pixel the weighted Sobel gradient of the premultiplied
// colour and alpha (its magnitude and dominant direction), a vertex density that rises towards
// edges, and whether the pixel is a thinned edge maximum. The low-poly builder uses it to
// throw darts along edges first and closer together near them.

#include <cstddef>
#include <vector>

#include "Image.h"

namespace pigmenta::bake {

class EdgeMap {
 public:
  /// `edgeEmphasis`: density reaches 1 + edgeEmphasis at strong edges and is 1 on flat colour.
  EdgeMap(const PixelImage& image, float edgeEmphasis);

  /// Gradient magnitude, 0 on flat colour, about 1 across a full black-to-white step.
  float Magnitude(int x, int y) const { return magnitude_[Index(x, y)]; }
  /// Vertex density, from 1 to 1 + edgeEmphasis.
  float Density(int x, int y) const { return density_[Index(x, y)]; }
  /// True for pixels on a thinned edge line: strong enough and a local maximum across the edge.
  bool IsEdgeMaximum(int x, int y) const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<float> magnitude_, gradX_, gradY_, density_;
};

}  // namespace pigmenta::bake
