#pragma once
// StaticBatch: a persistent batch of small mesh renderers that share a material, sorting
// layer and order, and object layer. Their vertices live in one vertex buffer in world
// space, written when a member joins, moves or its mesh is edited; nothing is rebuilt per
// frame. A member that is switched off keeps its vertices, and its indices collapse to a
// degenerate triangle, so switching costs one member's indices and the whole batch still
// draws in one call. Members that leave leave a hole that is reclaimed when holes outweigh
// the live vertices.
//
// A frame's refresh visits only the members that changed: a member's renderer reports its
// transform's moves (MarkMoved), a mesh edit anywhere makes the batch compare its members'
// mesh versions once, and the render system re-places a member whose object changed layer.
// A picture of 8 000 still pieces costs nothing per frame.
//
// Owned by the RenderSystem, which calls every member function but MarkMoved; not for other
// callers.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GpuGeometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"

namespace pigmenta {

class GameObject;
class Material;
class MeshRenderer;
class Transform;

class StaticBatch {
 public:
  struct Key {
    uint32_t materialId = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int objectLayer = 0;
    auto operator<=>(const Key&) const = default;
  };

  StaticBatch(std::shared_ptr<Material> material, const Key& key);
  StaticBatch(const StaticBatch&) = delete;
  StaticBatch& operator=(const StaticBatch&) = delete;

  const Key& GetKey() const { return key_; }
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }

  /// Adds a renderer whose `mesh` is valid and small enough; shown when it is active and enabled.
  void Add(MeshRenderer& renderer, std::shared_ptr<Mesh> mesh);
  void Remove(MeshRenderer& renderer);
  /// Shows or hides the member as its renderer is now switched on or off.
  void UpdateVisibility(MeshRenderer& renderer, RenderStats& stats);
  /// Rewrites members that moved or whose mesh was edited in place; appends to `misfits`
  /// the members that must move to another batch (mesh resized, object layer changed).
  void Refresh(std::vector<MeshRenderer*>& misfits, RenderStats& stats);
  /// The member's transform may have moved: it is looked at in the next refresh. Called by
  /// the member's renderer.
  void MarkMoved(int member);
  /// Sends what changed to the GPU. Needs the GL context.
  void Upload(RenderStats& stats);
  /// Forgets every member and clears their slots (the system is going away).
  void DetachAll();

  int MemberCount() const { return liveMembers_; }
  int VisibleCount() const { return visibleMembers_; }
  /// Centre of the box around every member ever added (orders the batch among draws).
  Vec3 Center() const { return bounds_.Center(); }
  const GpuGeometry& Geometry() const { return gpu_; }
  size_t IndexCount() const { return indices_.size(); }

 private:
  struct Member {
    MeshRenderer* renderer = nullptr;  // nullptr: a hole left by a member that left
    Transform* transform = nullptr;
    const GameObject* object = nullptr;
    std::shared_ptr<Mesh> mesh;
    uint64_t meshVersion = 0;
    uint64_t stamp = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool visible = false;
    bool marked = false;  // in marked_, to be looked at in the next refresh
    bool polled = false;  // its transform has another listener: its stamp is compared every refresh
  };

  void WriteVertices(Member& member);
  void WriteIndices(const Member& member);
  void MarkVertices(size_t first, size_t count);
  void MarkIndices(size_t first, size_t count);
  void Compact();
  void Mark(uint32_t index);
  void Rewrite(Member& member, std::vector<MeshRenderer*>& misfits, RenderStats& stats);

  std::shared_ptr<Material> material_;
  Key key_;
  std::vector<Member> members_;
  std::vector<uint32_t> marked_;  // members that may have changed since the last refresh
  std::vector<uint32_t> polled_;
  uint64_t meshEdits_ = 0;        // Mesh::EditCount() at the last refresh
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  GpuGeometry gpu_{true};
  Bounds bounds_;
  int liveMembers_ = 0;
  int visibleMembers_ = 0;
  size_t holeVertices_ = 0;
  bool wholeUpload_ = true;
  size_t vertexDirtyBegin_ = SIZE_MAX;
  size_t vertexDirtyEnd_ = 0;
  size_t indexDirtyBegin_ = SIZE_MAX;
  size_t indexDirtyEnd_ = 0;
};

}  // namespace pigmenta
