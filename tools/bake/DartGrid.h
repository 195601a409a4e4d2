#pragma once
// DartGrid: accepted darts of a Poisson-disk sampling, bucketed by cells of the smallest
// spacing, so a new dart's spacing is tested against its neighbours only. Pixel coordinates.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pigmenta::bake {

class DartGrid {
 public:
  /// `width`: the image's width in pixels; `cell`: the smallest spacing in pixels (> 0).
  DartGrid(int width, double cell);

  /// True when no accepted dart lies closer than `radius` pixels to (x, y).
  bool Free(int x, int y, double radius) const;
  /// Accepts a dart at pixel (x, y).
  void Add(int x, int y);

 private:
  int width_;
  double cell_;
  int columns_;
  std::unordered_map<int64_t, std::vector<int32_t>> cells_;
};

}  // namespace pigmenta::bake
