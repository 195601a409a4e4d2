/*
 * Improves a triangulation of a picture by inserting vertices, flipping diagonals and moving
 * vertices, judging edits by the squared error they save. Insertion runs off a lazy queue:
 * triangles are offered with their whole error, priced when they reach the top, and split when the
 * priced entry comes up again. The passes share fills_, one measurement per mesh slot, and kept_,
 * the number of filled live triangles, so an edit to the mesh has to keep both in step.
 */
#include "CutRefiner.h"

#include <algorithm>

namespace pigmenta::bake {
namespace {

// How much more an error on a colour edge counts than one on flat colour when picking where to
// split: a vertex on the edge lets the triangle sides follow it, one inside a blob does not.
constexpr double kEdgeBias = 3.0;
// Gradient magnitude counted as a full edge (EdgeMap's scale).
constexpr double kEdgeFull = 0.2;
// A triangle under this squared error is as good as the source.
constexpr double kNegligible = 1e-6;

}  // namespace

// Orient gives twice the area and the doubled grid makes areas four times larger, hence the factor
// 8: a minArea of 3 becomes 24.
CutRefiner::CutRefiner(const CutSource& source, const EdgeMap& edges, Triangulation mesh, double minArea)
    : source_(source), edges_(edges), minOrient_(static_cast<int64_t>(8.0 * minArea)), mesh_(std::move(mesh)) {
  fills_.resize(mesh_.Triangles().size());
  for (int32_t s = 0; s < static_cast<int32_t>(mesh_.Triangles().size()); ++s) {
    if (!mesh_.At(s).alive) continue;
    Measure(s);
    kept_ += fills_[static_cast<size_t>(s)].filled;
  }
}

// Leaves kept_ alone, so callers that replace a triangle settle the count themselves.
void CutRefiner::Measure(int32_t slot) {
  if (fills_.size() < mesh_.Triangles().size()) fills_.resize(mesh_.Triangles().size());
  fills_[static_cast<size_t>(slot)] = source_.Measure(mesh_.Vertex(slot, 0), mesh_.Vertex(slot, 1), mesh_.Vertex(slot, 2));
}

void CutRefiner::Push(int32_t slot) {
  const double error = fills_[static_cast<size_t>(slot)].error;
  if (error > kNegligible) queue_.push({error, slot, mesh_.At(slot).version, false, {}});
}

// Has to run before the slot is measured again, since it subtracts the fill still stored there.
void CutRefiner::Forget(int32_t slot) { kept_ -= fills_[static_cast<size_t>(slot)].filled; }

double CutRefiner::Error() const {
  double sum = 0;
  for (int32_t s = 0; s < static_cast<int32_t>(mesh_.Triangles().size()); ++s)
    if (mesh_.At(s).alive) sum += fills_[static_cast<size_t>(s)].error;
  return sum;
}

// From a spacing of 3 the passes run at 3, 1.5, 0.75 and 0.375, then stop. One split can add
// several pieces, so kept_ may end above target.
void CutRefiner::Refine(int target, double spacing) {
  for (; kept_ < target && spacing >= 0.25; spacing *= 0.5) {
    // Every pass starts from every live triangle: ones refused at a wider spacing may fit now.
    queue_ = {};
    for (int32_t s = 0; s < static_cast<int32_t>(mesh_.Triangles().size()); ++s)
      if (mesh_.At(s).alive) Push(s);
    while (kept_ < target && !queue_.empty()) {
      const Candidate top = queue_.top();
      queue_.pop();
      const Triangulation::Triangle& t = mesh_.At(top.slot);
      // Entries cannot be taken out of the middle of the queue, so those whose triangle has died
      // or changed since are dropped here.
      if (!t.alive || t.version != top.version) continue;
      // The best gain so far beat every unevaluated triangle's error: take it.
      if (top.evaluated) Split(top); else Evaluate(top, spacing);
    }
  }
}

// Prices a split without changing the mesh: the errors of the triangles the vertex would remove,
// less those of the fan that would replace them.
void CutRefiner::Evaluate(const Candidate& candidate, double spacing) {
  const int32_t slot = candidate.slot;
  const auto pixel = source_.WorstPixel(
      mesh_.Vertex(slot, 0), mesh_.Vertex(slot, 1), mesh_.Vertex(slot, 2), fills_[static_cast<size_t>(slot)], spacing,
      [&](int x, int y) { return 1.0 + kEdgeBias * std::min(edges_.Magnitude(x, y) / kEdgeFull, 1.0); });
  if (!pixel) return;
  const IPoint p = source_.VertexAt(pixel->x, pixel->y);
  // The silhouette's half-pixel shift may carry the vertex into a neighbour.
  if (!mesh_.Cavity(p, mesh_.Locate(p, slot), removed_, fan_)) return;
  double gain = 0;
  int added = 0;
  for (const int32_t s : removed_) {
    gain += fills_[static_cast<size_t>(s)].error;
    added -= fills_[static_cast<size_t>(s)].filled;
  }
  const auto& points = mesh_.Points();
  for (const auto& [a, b] : fan_) {
    const TriangleFill f = source_.Measure(p, points[static_cast<size_t>(a)], points[static_cast<size_t>(b)]);
    gain -= f.error;
    added += f.filled;
  }
  // A gain of 6 with 3 added pieces gives key 2; with none added, or some lost, the divisor stays
  // 1 so the key keeps its sign. A negative gain is queued too and gets its turn once nothing
  // better is left.
  queue_.push({gain / std::max(added, 1), slot, candidate.version, true, p});
}

// The version covers only the candidate's own triangle, so neighbours may have changed since
// pricing; the vertex is located again and the new triangles are measured afresh.
bool CutRefiner::Split(const Candidate& candidate) {
  const int32_t containing = mesh_.Locate(candidate.vertex, candidate.slot);
  if (containing < 0 || !mesh_.Insert(candidate.vertex, containing, created_, removed_)) return false;
  for (const int32_t s : removed_) Forget(s);
  for (const int32_t s : created_) {
    Measure(s);
    kept_ += fills_[static_cast<size_t>(s)].filled;
    Push(s);
  }
  return true;
}

bool CutRefiner::TryFlip(int32_t slot, int corner) {
  const int32_t other = mesh_.At(slot).n[corner];
  const int32_t far = mesh_.FarVertex(slot, corner);
  if (other < 0 || far < 0) return false;
  const auto& points = mesh_.Points();
  const IPoint a = mesh_.Vertex(slot, corner), b = mesh_.Vertex(slot, (corner + 1) % 3),
               c = mesh_.Vertex(slot, (corner + 2) % 3), d = points[static_cast<size_t>(far)];
  const int64_t first2 = Orient(a, b, d), second2 = Orient(a, d, c);
  // The diagonal b-c gives way to a-d. Zero or negative here means the quad is not strictly
  // convex, so a-d would leave it or make a flat triangle.
  if (first2 <= 0 || second2 <= 0) return false;
  // Compares the smaller halves: with minOrient_ at 24, going from 40 and 10 to 30 and 20 passes,
  // because 20 is under the floor but above the old 10.
  if (!BigEnough(std::min(first2, second2), std::min(Orient(a, b, c), Orient(d, c, b)))) return false;
  const TriangleFill& oldFirst = fills_[static_cast<size_t>(slot)];
  const TriangleFill& oldSecond = fills_[static_cast<size_t>(other)];
  const TriangleFill first = source_.Measure(a, b, d), second = source_.Measure(a, d, c);
  // A flip must not change the piece count, nor leave a piece too thin to own a pixel.
  if (first.filled + second.filled != oldFirst.filled + oldSecond.filled) return false;
  if (first.pixels == 0 || second.pixels == 0) return false;
  // Asks for a drop larger than rounding noise, so a pair cannot flip back and forth on equal
  // errors.
  if (first.error + second.error >= (oldFirst.error + oldSecond.error) * (1.0 - 1e-9) - kNegligible) return false;
  if (!mesh_.Flip(slot, corner)) return false;
  // Relies on Flip leaving (a, b, d) in slot and (a, d, c) in other.
  fills_[static_cast<size_t>(slot)] = first;
  fills_[static_cast<size_t>(other)] = second;
  return true;
}

// `fan` must hold every live triangle around the vertex, as only their fills are updated. Each
// direction has to beat the best so far, so the lowest error wins, not the first improvement.
bool CutRefiner::TryMove(int32_t vertex, const std::vector<int32_t>& fan, int step) {
  static constexpr int kDirections[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  const IPoint from = mesh_.Points()[static_cast<size_t>(vertex)];
  double oldError = 0;
  int oldKept = 0, oldEmpty = 0;
  for (const int32_t s : fan) {
    const TriangleFill& f = fills_[static_cast<size_t>(s)];
    oldError += f.error;
    oldKept += f.filled;
    // A triangle without pixels reports no error, so squeezing one empty would look like a gain;
    // the count rules that out.
    oldEmpty += f.pixels == 0;
  }
  const int32_t right = 2 * source_.Width(), top = 2 * source_.Height();
  double bestError = oldError * (1.0 - 1e-9) - kNegligible;
  IPoint best = from;
  for (const auto& d : kDirections) {
    const IPoint to{from.x + d[0] * step, from.y + d[1] * step};
    if (to.x <= 0 || to.y <= 0 || to.x >= right || to.y >= top) continue;
    moved_.clear();
    double error = 0;
    int kept = 0, empty = 0;
    bool valid = true;
    for (const int32_t s : fan) {
      IPoint v[3];
      for (int k = 0; k < 3; ++k) v[k] = mesh_.At(s).v[k] == vertex ? to : mesh_.Vertex(s, k);
      const int64_t area2 = Orient(v[0], v[1], v[2]);
      if (area2 <= 0 || !BigEnough(area2, Orient(mesh_.Vertex(s, 0), mesh_.Vertex(s, 1), mesh_.Vertex(s, 2)))) {
        valid = false;
        break;
      }
      moved_.push_back(source_.Measure(v[0], v[1], v[2]));
      error += moved_.back().error;
      kept += moved_.back().filled;
      empty += moved_.back().pixels == 0;
      // Errors are never negative, so the sum cannot come back down. The test below rejects the
      // position, whether or not moved_ was filled.
      if (error >= bestError) break;
    }
    if (!valid || moved_.size() < fan.size() || kept != oldKept || empty > oldEmpty || error >= bestError) continue;
    bestError = error;
    best = to;
    std::swap(moved_, bestMoved_);
  }
  if (best == from) return false;
  mesh_.MoveVertex(vertex, best);
  for (size_t i = 0; i < fan.size(); ++i) fills_[static_cast<size_t>(fan[i])] = bestMoved_[i];
  return true;
}

void CutRefiner::Move(int step) {
  // Moving changes no neighbours, so the triangles around each vertex stay the same.
  std::vector<std::vector<int32_t>> fans(mesh_.Points().size());
  for (int32_t s = 0; s < static_cast<int32_t>(mesh_.Triangles().size()); ++s)
    if (mesh_.At(s).alive)
      for (const int32_t v : mesh_.At(s).v) fans[static_cast<size_t>(v)].push_back(s);
  // A step of 8 sweeps at 8, 4, 2 and 1.
  for (; step >= 1; step /= 2) {
    // The rectangle's four corners stay where they are.
    for (int32_t v = 4; v < static_cast<int32_t>(fans.size()); ++v) TryMove(v, fans[static_cast<size_t>(v)], step);
  }
}

// Later corners and slots see the flips already made, so one sweep can open up new ones; a sweep
// without any ends the loop early.
void CutRefiner::Flip(int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    int flips = 0;
    for (int32_t s = 0; s < static_cast<int32_t>(mesh_.Triangles().size()); ++s) {
      if (!mesh_.At(s).alive) continue;
      for (int k = 0; k < 3; ++k)
        if (TryFlip(s, k)) ++flips;
    }
    if (flips == 0) break;
  }
}

}  // namespace pigmenta::bake
