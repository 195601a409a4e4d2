/*
 * Answers whether a point keeps its distance from the points accepted so far, looking only at
 * nearby grid cells. Add puts a dart at the front of its cell's chain, and Free walks the chains
 * around a point; -1 ends a chain.
 */
#include "DartGrid.h"

#include <algorithm>
#include <cmath>

namespace pigmenta::bake {

DartGrid::DartGrid(int width, int height, double cell)
    : inverseCell_(1.0 / cell),
      columns_(static_cast<int>(std::ceil(width / cell)) + 1),
      rows_(static_cast<int>(std::ceil(height / cell)) + 1),
      head_(static_cast<size_t>(columns_) * rows_, -1) {}

// A radius of 6 with cells of 4 looks 2 cells each way. A dart at exactly the radius does not
// block.
bool DartGrid::Free(int x, int y, double radius) const {
  const int cx = CellX(x), cy = CellY(y);
  const int reach = static_cast<int>(std::ceil(radius * inverseCell_));
  const double r2 = radius * radius;
  const int yHi = std::min(rows_ - 1, cy + reach), xLo = std::max(0, cx - reach), xHi = std::min(columns_ - 1, cx + reach);
  for (int gy = std::max(0, cy - reach); gy <= yHi; ++gy) {
    const int32_t* row = &head_[static_cast<size_t>(gy) * columns_];
    for (int gx = xLo; gx <= xHi; ++gx)
      for (int32_t d = row[gx]; d >= 0; d = darts_[static_cast<size_t>(d)].next) {
        const Dart& other = darts_[static_cast<size_t>(d)];
        const double dx = other.x - x, dy = other.y - y;
        if (dx * dx + dy * dy < r2) return false;
      }
  }
  return true;
}

// Does no spacing test of its own.
void DartGrid::Add(int x, int y) {
  int32_t& head = head_[static_cast<size_t>(CellOf(x, y))];
  darts_.push_back({x, y, head});
  head = static_cast<int32_t>(darts_.size() - 1);
}

}  // namespace pigmenta::bake
