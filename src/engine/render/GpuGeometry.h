#pragma once
// GpuGeometry: one vertex array object with its vertex and index buffers in the engine's
// vertex format. It owns its GL objects, so it must be destroyed while the GL context is
// current (the World's objects go before the window; see AppHost).

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/Vertex.h"

namespace pigmenta {

class GpuGeometry {
 public:
  /// `dynamic` hints that the contents are rewritten often (every frame or on changes).
  explicit GpuGeometry(bool dynamic = false);
  ~GpuGeometry();
  GpuGeometry(const GpuGeometry&) = delete;
  GpuGeometry& operator=(const GpuGeometry&) = delete;

  /// Replaces both buffers. Grows the GPU storage only when the data no longer fits.
  void Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices);
  /// Rewrites part of the buffers in place; the ranges must lie inside the last upload.
  void UpdateVertices(size_t firstVertex, std::span<const Vertex> vertices);
  void UpdateIndices(size_t firstIndex, std::span<const uint32_t> indices);

  /// Binds the vertex array for drawing.
  void Bind() const;
  /// Draws `count` indices from `firstIndex` as triangles (the geometry must be bound).
  void DrawTriangles(size_t firstIndex, size_t count) const;

  size_t VertexCount() const { return vertexCount_; }
  size_t IndexCount() const { return indexCount_; }

 private:
  uint32_t vao_ = 0;
  uint32_t vbo_ = 0;
  uint32_t ibo_ = 0;
  size_t vertexCapacity_ = 0;
  size_t indexCapacity_ = 0;
  size_t vertexCount_ = 0;
  size_t indexCount_ = 0;
  bool dynamic_;
};

}  // namespace pigmenta
