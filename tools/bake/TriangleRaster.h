#pragma once
// Pixel ownership of triangles on the baker's doubled grid: pixel (i, j) has its centre at
// (2i + 1, 2j + 1). A pixel belongs to a triangle when its centre lies inside, or on an edge
// that the tie rule gives to that side, so the triangles of a triangulation own every pixel of
// the covered area exactly once (no gaps, no double counting). All arithmetic is integer.

#include <algorithm>
#include <cstdint>

#include "Triangulation.h"

namespace pigmenta::bake {

namespace detail {
inline int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
}  // namespace detail

/// Calls fn(j, first, last) for every row j of a width x height grid that the
/// counter-clockwise triangle (a, b, c), given in doubled coordinates, owns pixels of: it owns
/// pixels first..last of the row (inclusive, first <= last). Rows come from the top.
template <typename Fn>
void ForEachSpan(IPoint a, IPoint b, IPoint c, int width, int height, Fn&& fn) {
  const IPoint v[3] = {a, b, c};
  const int32_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  const int32_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const int jLo = std::max<int>(0, static_cast<int>(detail::FloorDiv(minY, 2)));
  const int jHi = std::min<int>(height - 1, static_cast<int>(detail::FloorDiv(maxY - 1, 2)));
  const int iLo0 = std::max<int>(0, static_cast<int>(detail::FloorDiv(minX, 2)));
  const int iHi0 = std::min<int>(width - 1, static_cast<int>(detail::FloorDiv(maxX - 1, 2)));
  for (int j = jLo; j <= jHi; ++j) {
    const int64_t yc = 2 * j + 1;
    int64_t lo = iLo0, hi = iHi0;
    for (int e = 0; e < 3 && lo <= hi; ++e) {
      const IPoint p = v[e], q = v[(e + 1) % 3];
      const int64_t dx = q.x - p.x, dy = q.y - p.y;
      // Edge function at x = 2i + 1: dx * (yc - p.y) - dy * (x - p.x) = (k - dy) - 2 dy i.
      const int64_t k = dx * (yc - p.y) + dy * p.x;
      const int64_t t = (dy > 0 || (dy == 0 && dx < 0)) ? -1 : 0;  // tie rule: owner of edge pixels
      if (dy == 0) {
        if (!(k > t)) hi = lo - 1;
      } else if (dy > 0) {
        hi = std::min(hi, detail::FloorDiv(k - dy - t - 1, 2 * dy));
      } else {
        lo = std::max(lo, detail::FloorDiv(t - k + dy, -2 * dy) + 1);
      }
    }
    if (lo <= hi) fn(j, static_cast<int>(lo), static_cast<int>(hi));
  }
}

/// Calls fn(i, j) for every pixel of a width x height grid owned by the counter-clockwise
/// triangle (a, b, c) given in doubled coordinates, row by row from the top.
template <typename Fn>
void ForEachPixel(IPoint a, IPoint b, IPoint c, int width, int height, Fn&& fn) {
  ForEachSpan(a, b, c, width, height, [&](int j, int first, int last) {
    for (int i = first; i <= last; ++i) fn(i, j);
  });
}

}  // namespace pigmenta::bake
