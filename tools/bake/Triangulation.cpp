/*
 * Keeps a triangle mesh in slots that refer to each other by index, and changes it by inserting
 * points or flipping edges. FindCavity collects the triangles a new point invalidates and the
 * edges around them; Cavity reports that result, while Insert replaces those triangles with a fan
 * around the point. Locate finds the containing triangle both of them need. The search writes to
 * mutable scratch buffers even in const methods, so one object must not run two searches at once.
 */
#include "Triangulation.h"

#include <algorithm>

namespace pigmenta::bake {

// The differences are formed in 32 bits and widened only for the products, so they must fit in
// int32_t. For (0,0), (4,0), (0,3) the result is 4 * 3 - 0 = 12, twice the area of 6.
int64_t Orient(IPoint a, IPoint b, IPoint c) {
  return static_cast<int64_t>(b.x - a.x) * (c.y - a.y) - static_cast<int64_t>(b.y - a.y) * (c.x - a.x);
}

// The sign holds only for counter-clockwise a, b, c. With (0,0), (2,0), (2,2), the point (1,1)
// gives 8 and so 1, while (0,2) lies on the circle and gives exactly 0.
int InCircle(IPoint a, IPoint b, IPoint c, IPoint d) {
  __extension__ typedef __int128 Wide;
  const Wide adx = a.x - d.x, ady = a.y - d.y;
  const Wide bdx = b.x - d.x, bdy = b.y - d.y;
  const Wide cdx = c.x - d.x, cdy = c.y - d.y;
  const Wide alift = adx * adx + ady * ady;
  const Wide blift = bdx * bdx + bdy * bdy;
  const Wide clift = cdx * cdx + cdy * cdy;
  const Wide det = alift * (bdx * cdy - cdx * bdy) + blift * (cdx * ady - adx * cdy) +
                   clift * (adx * bdy - bdx * ady);
  return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

Triangulation::Triangulation(int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  points_ = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  triangles_.resize(2);
  triangles_[0].v[0] = 0; triangles_[0].v[1] = 1; triangles_[0].v[2] = 2;
  triangles_[0].n[1] = 1;  // across edge (2, 0)
  triangles_[1].v[0] = 0; triangles_[1].v[1] = 2; triangles_[1].v[2] = 3;
  triangles_[1].n[2] = 0;  // across edge (0, 2)
  for (auto& t : triangles_) t.alive = true;
  mark_.assign(2, 0);
  live_ = 2;
}

int32_t Triangulation::NewSlot() {
  // A reused slot keeps its old version, which Insert then raises. A new slot extends mark_
  // together with triangles_, since both are indexed by slot.
  if (!free_.empty()) {
    const int32_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  triangles_.emplace_back();
  mark_.push_back(0);
  return static_cast<int32_t>(triangles_.size() - 1);
}

bool Triangulation::FindCavity(IPoint p, int32_t containing, std::vector<int32_t>& removed) const {
  removed.clear();
  if (containing < 0 || static_cast<size_t>(containing) >= triangles_.size() || !At(containing).alive) return false;
  for (int i = 0; i < 3; ++i) {
    const IPoint a = Vertex(containing, (i + 1) % 3), b = Vertex(containing, (i + 2) % 3);
    // Zero is allowed, so p may lie on an edge. On an edge shared with a neighbour, p is strictly
    // inside that neighbour's circumcircle too, so the search removes both triangles.
    if (Orient(a, b, p) < 0) return false;
    if (Vertex(containing, i) == p) return false;
  }
  // The cavity: every triangle reachable from the containing one whose circumcircle holds p.
  ++stamp_;
  stack_.assign(1, containing);
  // A mark equal to stamp_ means "in this cavity". Raising stamp_ for each search makes older
  // marks void without clearing the whole array.
  mark_[static_cast<size_t>(containing)] = stamp_;
  while (!stack_.empty()) {
    const int32_t t = stack_.back();
    stack_.pop_back();
    removed.push_back(t);
    for (int i = 0; i < 3; ++i) {
      const int32_t nb = At(t).n[i];
      if (nb < 0 || mark_[static_cast<size_t>(nb)] == stamp_) continue;
      const Triangle& o = At(nb);
      if (InCircle(points_[o.v[0]], points_[o.v[1]], points_[o.v[2]], p) > 0) {
        mark_[static_cast<size_t>(nb)] = stamp_;
        stack_.push_back(nb);
      }
    }
  }

  boundary_.clear();
  for (const int32_t t : removed) {
    for (int i = 0; i < 3; ++i) {
      const int32_t nb = At(t).n[i];
      // An edge between two cavity triangles disappears; the others form the border. They keep
      // their triangle's direction, so (p, a, b) turns counter-clockwise.
      if (nb >= 0 && mark_[static_cast<size_t>(nb)] == stamp_) continue;
      boundary_.push_back({At(t).v[(i + 1) % 3], At(t).v[(i + 2) % 3], nb, -1});
    }
  }
  return true;
}

bool Triangulation::Cavity(IPoint p, int32_t containing, std::vector<int32_t>& removed,
                           std::vector<std::pair<int32_t, int32_t>>& fan) const {
  fan.clear();
  if (!FindCavity(p, containing, removed)) return false;
  // Insert walks boundary_ in the same order, so on an unchanged triangulation fan[k] describes
  // the triangle it returns as created[k].
  for (const Edge& e : boundary_) fan.emplace_back(e.a, e.b);
  return true;
}

bool Triangulation::Insert(IPoint p, int32_t containing, std::vector<int32_t>& created,
                           std::vector<int32_t>& removed) {
  created.clear();
  if (!FindCavity(p, containing, removed)) return false;
  for (const int32_t t : removed) {
    triangles_[static_cast<size_t>(t)].alive = false;
    free_.push_back(t);
  }
  // Reuse the lowest freed slots first so slot numbers stay small and deterministic.
  std::sort(free_.begin(), free_.end(), std::greater<int32_t>());

  // The sort above is descending because NewSlot takes from the back, where the lowest slot now
  // sits.
  const auto pi = static_cast<int32_t>(points_.size());
  points_.push_back(p);
  for (Edge& e : boundary_) {
    e.slot = NewSlot();
    // Taken only after NewSlot, which may grow triangles_ and leave earlier references dangling.
    Triangle& t = triangles_[static_cast<size_t>(e.slot)];
    t.v[0] = pi; t.v[1] = e.a; t.v[2] = e.b;
    t.n[0] = e.outside; t.n[1] = -1; t.n[2] = -1;
    t.alive = true;
    ++t.version;
    if (e.outside >= 0) {
      Triangle& o = triangles_[static_cast<size_t>(e.outside)];
      for (int i = 0; i < 3; ++i) {
        // The outer triangle sees the shared edge reversed, as (b, a). Matching by vertices
        // matters because the slot number it still stores may already belong to another new
        // triangle.
        const int32_t oa = o.v[(i + 1) % 3], ob = o.v[(i + 2) % 3];
        if (oa == e.b && ob == e.a) o.n[i] = e.slot;
      }
    }
    created.push_back(e.slot);
  }
  // The fan around p: the triangle on edge (a, b) meets the one starting at b across (b, p)
  // and the one ending at a across (p, a).
  for (const Edge& e : boundary_) {
    // Needs a second pass, since a triangle's fan neighbours may not have had slots during the
    // first.
    Triangle& t = triangles_[static_cast<size_t>(e.slot)];
    for (const Edge& f : boundary_) {
      if (f.a == e.b) t.n[1] = f.slot;
      if (f.b == e.a) t.n[2] = f.slot;
    }
  }
  // For p strictly inside the rectangle, removing 2 triangles leaves 4 border edges, so the count
  // rises by 2.
  live_ += static_cast<int>(boundary_.size()) - static_cast<int>(removed.size());
  return true;
}

int32_t Triangulation::Locate(IPoint p, int32_t start) const {
  if (start < 0 || static_cast<size_t>(start) >= triangles_.size() || !At(start).alive) {
    start = -1;
    for (size_t s = 0; s < triangles_.size() && start < 0; ++s)
      if (triangles_[s].alive) start = static_cast<int32_t>(s);
  }
  // Visibility walk: step across any edge that has p on its far side. On a Delaunay
  // triangulation this never cycles; the bound only guards against misuse.
  int32_t t = start;
  for (size_t steps = 0; t >= 0 && steps <= triangles_.size() + 8; ++steps) {
    // -2 means no edge has p beyond it, so t holds p. It must differ from -1, which is a real
    // neighbour value: stepping over the rectangle's border ends the loop and returns -1.
    int32_t next = -2;
    for (int i = 0; i < 3 && next == -2; ++i) {
      // The first edge tried rotates with each step, so the walk doesn't always favour the same
      // corner.
      const int k = static_cast<int>((steps + static_cast<size_t>(i)) % 3);
      if (Orient(Vertex(t, (k + 1) % 3), Vertex(t, (k + 2) % 3), p) < 0) next = At(t).n[k];
    }
    if (next == -2) return t;
    t = next;
  }
  return -1;
}

int32_t Triangulation::FarVertex(int32_t slot, int corner) const {
  const int32_t nb = At(slot).n[corner];
  if (nb < 0) return -1;
  const Triangle& o = At(nb);
  for (int j = 0; j < 3; ++j)
    if (o.n[j] == slot) return o.v[j];
  return -1;
}

bool Triangulation::Flip(int32_t slot, int corner) {
  const int32_t nb = At(slot).n[corner];
  if (nb < 0) return false;
  // Copies, because both slots are overwritten below while the old corners and neighbours are
  // still needed.
  const Triangle t = At(slot), o = At(nb);
  int j = 0;
  while (j < 3 && o.n[j] != slot) ++j;
  if (j == 3) return false;
  const int i1 = (corner + 1) % 3, i2 = (corner + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
  // t = (a, b, c) and o = (d, c, b) share the edge (b, c).
  const int32_t a = t.v[corner], b = t.v[i1], c = t.v[i2], d = o.v[j];
  // Both new triangles must have positive area. With a (0,0), b (2,0), c (0,2), a far vertex (2,2)
  // gives 4 and 4 and flips; (4,-1) gives -2 for the first and is refused.
  if (Orient(points_[a], points_[b], points_[d]) <= 0 || Orient(points_[a], points_[d], points_[c]) <= 0) return false;
  // AB stays with `slot` and DC with `nb`; only BD and CA change owner, so only those two need
  // repointing.
  const int32_t acrossBD = o.n[j1], acrossDC = o.n[j2], acrossCA = t.n[i1], acrossAB = t.n[i2];
  Triangle& first = triangles_[static_cast<size_t>(slot)];
  first.v[0] = a; first.v[1] = b; first.v[2] = d;
  first.n[0] = acrossBD; first.n[1] = nb; first.n[2] = acrossAB;
  ++first.version;
  Triangle& second = triangles_[static_cast<size_t>(nb)];
  second.v[0] = a; second.v[1] = d; second.v[2] = c;
  second.n[0] = acrossDC; second.n[1] = acrossCA; second.n[2] = slot;
  ++second.version;
  // The two outer triangles that changed sides point back at their new neighbour.
  auto repoint = [&](int32_t outer, int32_t from, int32_t to) {
    if (outer < 0) return;
    for (int32_t& n : triangles_[static_cast<size_t>(outer)].n)
      if (n == from) n = to;
  };
  repoint(acrossBD, nb, slot);
  repoint(acrossCA, slot, nb);
  return true;
}

// Testing each edge locally is enough: a triangulation whose every edge is locally Delaunay is
// Delaunay as a whole. Points exactly on a circle pass.
bool Triangulation::Validate(bool delaunay) const {
  int live = 0;
  for (size_t s = 0; s < triangles_.size(); ++s) {
    const Triangle& t = triangles_[s];
    if (!t.alive) continue;
    ++live;
    if (Orient(points_[t.v[0]], points_[t.v[1]], points_[t.v[2]]) <= 0) return false;
    for (int i = 0; i < 3; ++i) {
      const int32_t nb = t.n[i];
      if (nb < 0) continue;
      const Triangle& o = triangles_[static_cast<size_t>(nb)];
      if (!o.alive) return false;
      int back = -1;
      for (int j = 0; j < 3; ++j)
        if (o.n[j] == static_cast<int32_t>(s)) back = j;
      if (back < 0) return false;
      // Locally Delaunay: the vertex across this edge is not strictly inside our circumcircle.
      if (delaunay && InCircle(points_[t.v[0]], points_[t.v[1]], points_[t.v[2]], points_[o.v[back]]) > 0) return false;
    }
  }
  // Catches a live_ count that has drifted from the alive flags.
  return live == live_;
}

}  // namespace pigmenta::bake
