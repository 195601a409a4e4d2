#pragma once
// Mesh: triangle geometry with per-vertex colours and up to three uv channels, kept on
// the CPU and uploaded to the GPU when first drawn after a change. Meshes are shared
// between filters through std::shared_ptr; Version() grows with every change so that
// batches holding a copy of the vertices know when to refresh it.
//
// A channel shorter than the positions reads as white (colours) or zero (uvs) for the
// missing vertices. Indices are triangles; an index past the last vertex makes the mesh
// invalid: it logs one error line and draws nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace pigmenta {

class GpuGeometry;

/// An axis-aligned box; empty until a point is added.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  bool empty = true;

  void Encapsulate(Vec3 p);
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  static constexpr int kUvChannels = 3;

  explicit Mesh(std::string name = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void SetPositions(std::vector<Vec3> positions);
  void SetColors(std::span<const Color> colors);
  void SetColors32(std::vector<Color32> colors);
  /// `channel` is 0..2.
  void SetUv(int channel, std::vector<Vec2> uvs);
  void SetIndices(std::vector<uint32_t> indices);
  /// Empties every channel.
  void Clear();

  const std::vector<Vec3>& Positions() const { return positions_; }
  const std::vector<Color32>& Colors() const { return colors_; }
  const std::vector<Vec2>& Uv(int channel) const;
  const std::vector<uint32_t>& Indices() const { return indices_; }
  int VertexCount() const { return static_cast<int>(positions_.size()); }
  int IndexCount() const { return static_cast<int>(indices_.size()); }

  /// Local-space bounds of the positions.
  const Bounds& LocalBounds() const;
  /// False when an index points past the vertices (logged once per change).
  bool IsValid() const;
  uint64_t Version() const { return version_; }
  /// Grows with every change to any mesh: while it stays the same, no mesh anywhere was
  /// edited, so a batch holding copies of thousands need not look at each.
  static uint64_t EditCount();

  /// The vertex at `i` in the engine's format, positions transformed by `transform`.
  Vertex VertexAt(int i, const Mat4& transform) const;
  /// The GPU copy, uploaded now if the mesh changed; nullptr for an invalid or empty mesh.
  /// Needs a current GL context.
  const GpuGeometry* Gpu() const;

 private:
  void Changed();

  std::string name_;
  std::vector<Vec3> positions_;
  std::vector<Color32> colors_;
  std::vector<Vec2> uvs_[kUvChannels];
  std::vector<uint32_t> indices_;
  uint64_t version_ = 1;
  mutable Bounds bounds_;
  mutable bool boundsDirty_ = true;
  mutable int validity_ = -1;  // -1 unknown, 0 invalid, 1 valid
  mutable std::unique_ptr<GpuGeometry> gpu_;
  mutable uint64_t gpuVersion_ = 0;
};

}  // namespace pigmenta
