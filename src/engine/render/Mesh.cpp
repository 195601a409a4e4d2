/*
 * Holds the vertex channels and indices on the CPU and derives the bounds, the validity and the
 * GPU copy from them only when asked. Each accepted geometry edit ends in Changed, which raises
 * this mesh's version and the process-wide edit count and makes the derived results stale. Const
 * methods refill those mutable caches without a lock, so two threads must not query the same mesh
 * at once while a cache is stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/GpuGeometry.h"

namespace pigmenta {
namespace {
// Pictures are parsed into meshes on a worker thread while the main thread draws.
std::atomic<uint64_t> editCount{0};
}  // namespace

uint64_t Mesh::EditCount() { return editCount.load(std::memory_order_relaxed); }

void Bounds::Encapsulate(Vec3 p) {
  // The first point sets both corners. Growing from the default zero box instead would pull the
  // origin into the bounds of a mesh that lies elsewhere.
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

Mesh::Mesh(std::string name) : name_(std::move(name)) {}
Mesh::~Mesh() = default;

void Mesh::Changed() {
  ++version_;
  // Relaxed order keeps the count exact across threads but orders no other memory: seeing a new
  // count does not by itself make another thread's mesh data visible.
  editCount.fetch_add(1, std::memory_order_relaxed);
  boundsDirty_ = true;
  validity_ = -1;
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
  positions_ = std::move(positions);
  Changed();
}

void Mesh::SetColors(std::span<const Color> colors) {
  colors_.resize(colors.size());
  std::transform(colors.begin(), colors.end(), colors_.begin(), [](const Color& c) { return Color32::From(c); });
  Changed();
}

void Mesh::SetColors32(std::vector<Color32> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetUv(int channel, std::vector<Vec2> uvs) {
  PG_ASSERT(channel >= 0 && channel < kUvChannels);
  if (channel < 0 || channel >= kUvChannels) return;
  uvs_[channel] = std::move(uvs);
  Changed();
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    LogWarning("mesh {0}: {1} indices do not make whole triangles; the last {2} are dropped", name_,
               indices.size(), indices.size() % 3);
    // With 8 indices, 8 % 3 = 2, so the last two go and 6 remain, which is two triangles.
    indices.resize(indices.size() - indices.size() % 3);
  }
  indices_ = std::move(indices);
  Changed();
}

void Mesh::Clear() {
  positions_.clear();
  colors_.clear();
  for (auto& uv : uvs_) uv.clear();
  indices_.clear();
  Changed();
}

const std::vector<Vec2>& Mesh::Uv(int channel) const {
  static const std::vector<Vec2> kNone;
  return channel >= 0 && channel < kUvChannels ? uvs_[channel] : kNone;
}

const Bounds& Mesh::LocalBounds() const {
  if (boundsDirty_) {
    bounds_ = Bounds{};
    for (const Vec3& p : positions_) bounds_.Encapsulate(p);
    boundsDirty_ = false;
  }
  return bounds_;
}

bool Mesh::IsValid() const {
  // Checked on demand and not in the setters, so positions and indices may be set in either order
  // and disagree in between. Valid indices run from 0 to count - 1: with 4 vertices, index 4 is
  // already bad. An empty index list passes.
  if (validity_ < 0) {
    const auto count = static_cast<uint32_t>(positions_.size());
    const auto bad = std::find_if(indices_.begin(), indices_.end(), [count](uint32_t i) { return i >= count; });
    validity_ = bad == indices_.end() ? 1 : 0;
    if (!validity_) {
      LogError("mesh {0}: index {1} points past its {2} vertices; it is not drawn", name_, *bad, count);
    }
  }
  return validity_ == 1;
}

// The caller must pass an i within the positions, which are read without a range check. The other
// channels are tested one by one and keep the Vertex defaults where they are too short.
Vertex Mesh::VertexAt(int i, const Mat4& transform) const {
  const auto index = static_cast<size_t>(i);
  Vertex v;
  v.position = Vec3(transform * Vec4(positions_[index], 1.0f));
  if (index < colors_.size()) v.color = colors_[index];
  if (index < uvs_[0].size()) v.uv0 = uvs_[0][index];
  if (index < uvs_[1].size()) v.uv1 = uvs_[1][index];
  if (index < uvs_[2].size()) v.uv2 = uvs_[2][index];
  return v;
}

const GpuGeometry* Mesh::Gpu() const {
  if (indices_.empty() || !IsValid()) return nullptr;
  // A stale copy keeps its GpuGeometry but is rebuilt and uploaded whole, whichever channel
  // changed. Positions go up in local space, hence the identity matrix below.
  if (gpu_ && gpuVersion_ == version_) return gpu_.get();
  if (!gpu_) gpu_ = std::make_unique<GpuGeometry>(false);
  std::vector<Vertex> vertices(positions_.size());
  const Mat4 identity(1.0f);
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = VertexAt(static_cast<int>(i), identity);
  gpu_->Upload(vertices, indices_);
  gpuVersion_ = version_;
  return gpu_.get();
}

}  // namespace pigmenta
