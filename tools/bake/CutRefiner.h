#pragma once
// CutRefiner: makes a cut tell its picture better at the same piece count.
//
// Greedy refinement: a vertex goes where it lowers the error most (summed squared error, the
// measure the bake report's PSNR is made of) for each piece it adds, until the kept triangles
// reach the count. Each triangle offers its worst pixel; what inserting it would gain is
// worked out lazily, for the triangles whose error is large enough for it to matter. Error-driven
// vertices go where the picture needs them (small features, curved outlines, colour edges a
// spacing rule sampled too thinly) instead of where a spacing rule has room.
//
// Edge flips then turn each diagonal of two neighbouring triangles into the other one when
// that lowers their error and keeps both kept or both not, so triangle sides line up with
// colour edges; the piece count does not change.
//
// A new vertex keeps `spacing` pixels from the corners of the triangle it splits, and flips and
// moves never shrink a triangle under `minArea`, so pieces stay big enough to hit and to see:
// error alone would pile slivers onto every edge, and a level's shells are counted for pieces
// of about even size.

#include <cstdint>
#include <queue>
#include <vector>

#include "CutSource.h"
#include "EdgeMap.h"
#include "Triangulation.h"

namespace pigmenta::bake {

class CutRefiner {
 public:
  /// Takes over `mesh`, a Delaunay triangulation of the source's doubled grid. `source` and
  /// `edges` must outlive the refiner. `minArea`: in square pixels, the area under which flips
  /// and moves do not shrink a triangle.
  CutRefiner(const CutSource& source, const EdgeMap& edges, Triangulation mesh, double minArea);

  /// Inserts vertices until at least `target` triangles are kept, none closer than `spacing`
  /// pixels to the corners of the triangle it splits (halved while no triangle has room left).
  /// Stops short only when no pixel is left to split at.
  void Refine(int target, double spacing);
  /// Flips diagonals that lower the error, at most `passes` sweeps over every edge. Call after
  /// the last Refine: the mesh is no longer Delaunay afterwards.
  void Flip(int passes);
  /// Moves each vertex to the neighbouring position, `step` half-pixels away in one of eight
  /// directions, that lowers the error of the triangles around it most, halving the step
  /// each sweep down to half a pixel. Keeps every triangle counter-clockwise and the kept
  /// count. Like Flip, ends the mesh being Delaunay.
  void Move(int step);

  int Kept() const { return kept_; }
  /// Summed squared error over white of the whole cut.
  double Error() const;
  const Triangulation& Mesh() const { return mesh_; }
  const TriangleFill& Fill(int32_t slot) const { return fills_[static_cast<size_t>(slot)]; }

 private:
  // A triangle offering a vertex. Before it is evaluated, `key` is the triangle's error, a
  // rough bound of what a vertex in it can gain; after, the gain per added piece of `vertex`.
  struct Candidate {
    double key;
    int32_t slot;
    uint32_t version;
    bool evaluated = false;
    IPoint vertex;
    bool operator<(const Candidate& o) const { return key != o.key ? key < o.key : slot > o.slot; }
  };

  void Measure(int32_t slot);
  void Push(int32_t slot);
  void Forget(int32_t slot);
  void Evaluate(const Candidate& candidate, double spacing);
  bool Split(const Candidate& candidate);
  bool TryFlip(int32_t slot, int corner);
  bool TryMove(int32_t vertex, const std::vector<int32_t>& fan, int step);

  /// Whether a triangle of twice the area `after` (doubled grid) may replace one of `before`.
  bool BigEnough(int64_t after, int64_t before) const { return after >= minOrient_ || after >= before; }

  const CutSource& source_;
  const EdgeMap& edges_;
  // minArea as Orient measures it: twice the area, on the doubled grid.
  int64_t minOrient_;
  Triangulation mesh_;
  std::vector<TriangleFill> fills_;
  std::priority_queue<Candidate> queue_;
  int kept_ = 0;
  std::vector<int32_t> created_, removed_;
  std::vector<std::pair<int32_t, int32_t>> fan_;
  std::vector<TriangleFill> moved_, bestMoved_;
};

}  // namespace pigmenta::bake
