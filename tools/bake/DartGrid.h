#pragma once
// DartGrid: accepted darts of a Poisson-disk sampling, bucketed by cells of the smallest
// spacing, so a new dart's spacing is tested against its neighbours only. Pixel coordinates.
//
// The cells are a dense array of list heads (one int per cell) with the darts chained through
// a parallel array: a dart test is a handful of array reads, which matters because a bake
// throws every opaque pixel of the picture as a dart several times over.

#include <cstdint>
#include <vector>

namespace pigmenta::bake {

class DartGrid {
 public:
  /// `width` x `height`: the image's size in pixels; `cell`: the smallest spacing in pixels (> 0).
  DartGrid(int width, int height, double cell);

  /// True when no accepted dart lies closer than `radius` pixels to (x, y).
  bool Free(int x, int y, double radius) const;
  /// Accepts a dart at pixel (x, y) inside the image.
  void Add(int x, int y);

 private:
  int CellOf(int x, int y) const { return CellY(y) * columns_ + CellX(x); }
  int CellX(int x) const { return static_cast<int>(x * inverseCell_); }
  int CellY(int y) const { return static_cast<int>(y * inverseCell_); }

  double inverseCell_;
  int columns_;
  int rows_;
  std::vector<int32_t> head_;
  struct Dart {
    int32_t x, y, next;
  };
  std::vector<Dart> darts_;
};

}  // namespace pigmenta::bake
