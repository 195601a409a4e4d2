#include "DartGrid.h"

#include <algorithm>
#include <cmath>

namespace pigmenta::bake {

DartGrid::DartGrid(int width, double cell)
    : width_(width), cell_(cell), columns_(static_cast<int>(std::ceil(width / cell)) + 1) {}

bool DartGrid::Free(int x, int y, double radius) const {
  const int cx = static_cast<int>(x / cell_), cy = static_cast<int>(y / cell_);
  const int reach = static_cast<int>(std::ceil(radius / cell_));
  for (int gy = std::max(0, cy - reach); gy <= cy + reach; ++gy)
    for (int gx = std::max(0, cx - reach); gx <= std::min(columns_ - 1, cx + reach); ++gx) {
      const auto found = cells_.find(static_cast<int64_t>(gy) * columns_ + gx);
      if (found == cells_.end()) continue;
      for (const int32_t other : found->second) {
        const double dx = other % width_ - x, dy = other / width_ - y;
        if (dx * dx + dy * dy < radius * radius) return false;
      }
    }
  return true;
}

void DartGrid::Add(int x, int y) {
  const int64_t key = static_cast<int64_t>(static_cast<int>(y / cell_)) * columns_ + static_cast<int>(x / cell_);
  cells_[key].push_back(y * width_ + x);
}

}  // namespace pigmenta::bake
