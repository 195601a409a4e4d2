// The dart grid answers as a scan over every accepted dart would, for spacings from under one
// cell to several cells, at the image's edges too.

#include <gtest/gtest.h>

#include <vector>

#include "DartGrid.h"
#include "engine/core/Random.h"

namespace pigmenta::bake {
namespace {

TEST(DartGridTest, FreeAgreesWithAScanOverEveryDart) {
  const int w = 90, h = 60;
  const double cell = 2.5;
  DartGrid grid(w, h, cell);
  std::vector<std::pair<int, int>> darts;
  Random random(7);
  for (int i = 0; i < 120; ++i) {
    const int x = random.Range(0, w), y = random.Range(0, h);
    grid.Add(x, y);
    darts.emplace_back(x, y);
  }
  for (const double radius : {1.0, 2.5, 4.0, 9.5}) {
    for (int probe = 0; probe < 400; ++probe) {
      const int x = random.Range(0, w), y = random.Range(0, h);
      bool free = true;
      for (const auto& [dx, dy] : darts)
        if ((dx - x) * (dx - x) + (dy - y) * (dy - y) < radius * radius) free = false;
      ASSERT_EQ(grid.Free(x, y, radius), free) << "radius " << radius << " at " << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace pigmenta::bake
