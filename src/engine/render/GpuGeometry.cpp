/*
 * Owns a vertex array with its vertex and index buffers, and fills, patches and draws them as
 * indexed triangles. The constructor records the attribute layout once; Upload sets contents and
 * counts, the Update methods overwrite ranges within them, and Bind must come before
 * DrawTriangles. Everything but the destructor expects a current GL context.
 */
#include "engine/render/GpuGeometry.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/GpuUploads.h"

namespace pigmenta {
namespace {

// GL takes byte offsets into the bound buffer in the guise of pointers.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment and stores it in
// the bound vertex array, so both must be bound beforehand.
void DescribeAttributes() {
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttribColor);
  // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0 and 128 as about 0.502.
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(kAttribUv0);
  glVertexAttribPointer(kAttribUv0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv0)));
  glEnableVertexAttribArray(kAttribUv1);
  glVertexAttribPointer(kAttribUv1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv1)));
  glEnableVertexAttribArray(kAttribUv2);
  glVertexAttribPointer(kAttribUv2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv2)));
}

}  // namespace

GpuGeometry::GpuGeometry(bool dynamic) : dynamic_(dynamic) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  DescribeAttributes();
  // The element buffer binding is part of the vertex array's state.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // The vertex array is released while ibo_ is still bound; unbinding ibo_ first would remove it
  // from the array's state.
  glBindVertexArray(0);
}

GpuGeometry::~GpuGeometry() {
  if (!HasCurrentGlContext()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void GpuGeometry::Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
  const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  // Otherwise the element buffer bind below would replace the index buffer of whichever vertex
  // array is current.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Dynamic storage is reallocated only to grow: after 100 vertices, an upload of 60 reuses it and
  // one of 150 reallocates. Static storage is sized exactly on each upload. Capacities count
  // elements, not bytes.
  if (vertices.size() > vertexCapacity_ || !dynamic_) {
    vertexCapacity_ = vertices.size();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), usage);
  } else if (!vertices.empty()) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  if (indices.size() > indexCapacity_ || !dynamic_) {
    indexCapacity_ = indices.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
  } else if (!indices.empty()) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data());
  }
  // These counts, not the capacities, bound later updates, so leftovers of a larger upload are out
  // of reach.
  vertexCount_ = vertices.size();
  indexCount_ = indices.size();
  CountGpuUpload(vertices.size_bytes() + indices.size_bytes());
}

void GpuGeometry::UpdateVertices(size_t firstVertex, std::span<const Vertex> vertices) {
  PG_ASSERT(firstVertex + vertices.size() <= vertexCount_);
  // A range that doesn't fit is dropped whole, not clipped: with 100 vertices, 10 starting at 95
  // would end at 105, so none are written.
  if (vertices.empty() || firstVertex + vertices.size() > vertexCount_) return;
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstVertex * sizeof(Vertex)),
                  static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
  CountGpuUpload(vertices.size_bytes());
}

void GpuGeometry::UpdateIndices(size_t firstIndex, std::span<const uint32_t> indices) {
  PG_ASSERT(firstIndex + indices.size() <= indexCount_);
  // Only the range is checked; the caller must keep the index values themselves below the vertex
  // count.
  if (indices.empty() || firstIndex + indices.size() > indexCount_) return;
  glBindVertexArray(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(firstIndex * sizeof(uint32_t)),
                  static_cast<GLsizeiptr>(indices.size_bytes()), indices.data());
  CountGpuUpload(indices.size_bytes());
}

void GpuGeometry::Bind() const { glBindVertexArray(vao_); }

void GpuGeometry::DrawTriangles(size_t firstIndex, size_t count) const {
  if (count == 0) return;
  // Both arguments count indices: firstIndex 6 starts at byte 24, and a count of 12 draws four
  // triangles.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 Offset(firstIndex * sizeof(uint32_t)));
}

}  // namespace pigmenta
