#pragma once
// Triangulation: an incremental Delaunay triangulation (Bowyer-Watson) of points with integer
// coordinates inside a rectangle. Integer input makes the orientation and in-circle tests exact
// (64/128-bit arithmetic), so the triangulation never breaks on nearly co-circular or
// collinear points, which pixel-grid input produces all the time.
//
// Triangles are stored counter-clockwise in the maths sense (Orient(v0, v1, v2) > 0); neighbour
// n[i] lies across the edge opposite v[i], -1 on the rectangle's border. Slots of triangles
// removed by an insertion are reused by the next one; each reuse bumps the slot's version, so a
// stale (slot, version) pair held elsewhere can be recognised.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pigmenta::bake {

struct IPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const IPoint&) const = default;
};

/// Twice the signed area of (a, b, c): positive when counter-clockwise (maths orientation).
int64_t Orient(IPoint a, IPoint b, IPoint c);
/// Positive when d lies strictly inside the circle through the counter-clockwise a, b, c.
int InCircle(IPoint a, IPoint b, IPoint c, IPoint d);

class Triangulation {
 public:
  struct Triangle {
    int32_t v[3] = {-1, -1, -1};
    int32_t n[3] = {-1, -1, -1};
    uint32_t version = 0;
    bool alive = false;
  };

  /// Starts with the rectangle [0, width] x [0, height] cut into two triangles. Both at least 1.
  Triangulation(int32_t width, int32_t height);

  /// Inserts p, which must lie inside or on an edge of the live triangle `containing` and must
  /// not be an existing vertex. Returns the slots of the new triangles in `created` and of the
  /// removed ones in `removed`. Returns false (and changes nothing) when p is outside
  /// `containing` or coincides with one of its vertices.
  bool Insert(IPoint p, int32_t containing, std::vector<int32_t>& created, std::vector<int32_t>& removed);

  /// What Insert(p, containing, ...) would do, without doing it: the slots it would remove and,
  /// per triangle it would make, that triangle's vertices besides p (the new triangle is
  /// (p, first, second), counter-clockwise). False when Insert would refuse p.
  bool Cavity(IPoint p, int32_t containing, std::vector<int32_t>& removed,
              std::vector<std::pair<int32_t, int32_t>>& fan) const;

  /// The live triangle holding p (inside or on an edge), found by walking from `start` (any
  /// live slot; the last created one makes nearby queries cheap). -1 when p is outside the
  /// rectangle.
  int32_t Locate(IPoint p, int32_t start) const;

  /// Turns the edge opposite corner `corner` of triangle `slot` into the other diagonal of the
  /// quadrilateral it and its neighbour form, when that quadrilateral is strictly convex; false
  /// (and nothing changed) otherwise or on the rectangle's border. Afterwards `slot` holds
  /// (v[corner], v[corner + 1], d) and the neighbour's slot (v[corner], d, v[corner + 2]), d
  /// being the neighbour's far vertex; both versions are bumped. A flip may leave the
  /// triangulation no longer Delaunay, which Insert and Locate rely on: flip after the last
  /// insertion.
  bool Flip(int32_t slot, int corner);
  /// Moves vertex `index` to `to`. The caller keeps every triangle around it counter-clockwise;
  /// like Flip, this ends the triangulation being Delaunay.
  void MoveVertex(int32_t index, IPoint to) { points_[static_cast<size_t>(index)] = to; }
  /// The far vertex of the neighbour across the edge opposite `corner` of `slot`, or -1 on the
  /// rectangle's border.
  int32_t FarVertex(int32_t slot, int corner) const;

  const std::vector<Triangle>& Triangles() const { return triangles_; }
  const std::vector<IPoint>& Points() const { return points_; }
  const Triangle& At(int32_t slot) const { return triangles_[static_cast<size_t>(slot)]; }
  IPoint Vertex(int32_t slot, int corner) const { return points_[static_cast<size_t>(At(slot).v[corner])]; }
  int LiveCount() const { return live_; }

  /// Checks every invariant (orientation, neighbour symmetry and, unless `delaunay` is false
  /// after flips, empty circumcircles of each edge's opposite vertex). Costs O(triangles);
  /// meant for tests.
  bool Validate(bool delaunay = true) const;

 private:
  int32_t NewSlot();
  /// The triangles whose circumcircle holds p, reached from `containing`, into `removed`, and
  /// the cavity's border into boundary_ (slots not yet chosen). False when p is outside
  /// `containing` or on one of its vertices.
  bool FindCavity(IPoint p, int32_t containing, std::vector<int32_t>& removed) const;

  std::vector<IPoint> points_;
  std::vector<Triangle> triangles_;
  std::vector<int32_t> free_;
  // Scratch of the cavity search, which previews of an insertion run too.
  mutable std::vector<uint32_t> mark_;
  mutable uint32_t stamp_ = 0;
  int live_ = 0;
  // Scratch buffers of one insertion, kept to avoid allocating per point.
  mutable std::vector<int32_t> stack_;
  struct Edge {
    int32_t a, b, outside, slot;
  };
  mutable std::vector<Edge> boundary_;
};

}  // namespace pigmenta::bake
