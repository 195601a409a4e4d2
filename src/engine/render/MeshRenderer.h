#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object with its material
// (fields "Material", "SortingOrder"). Small meshes (up to kMaxBatchedVertices) join a
// persistent batch with every other mesh renderer of the same material, sorting keys and
// object layer: their world-space vertices stay on the GPU and switching one on or off
// touches only its own indices. Larger meshes draw on their own with their object's matrix.

#include <memory>

#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace pigmenta {

class Mesh;
class MeshFilter;

class MeshRenderer final : public Renderer, private TransformListener {
  PG_COMPONENT(MeshRenderer)

 public:
  /// Meshes with more vertices than this draw on their own rather than in a batch.
  static constexpr int kMaxBatchedVertices = 256;

  MeshRenderer() : Renderer(RendererKind::Mesh) {}

  /// The mesh of the filter on this object, or nullptr.
  std::shared_ptr<Mesh> GetMesh() const;
  Vec3 SortPosition() const override;

  /// Called by the MeshFilter on this object when its mesh changes; not for other callers.
  void OnFilterChanged() { NotifyChanged(); }
  /// Called by the batch holding this renderer: from now on (or no longer) its transform's
  /// moves are reported to the batch. False when the transform already has another listener,
  /// and the batch must look for moves itself.
  bool ReportMovesToBatch(bool report);

  PG_REFLECT_MEMBERS(MeshRenderer, ::pigmenta::detail::FieldDesc<&Self::material_>{"Material"},
                     ::pigmenta::detail::FieldDesc<&Self::sortingLayer_>{"SortingLayer"},
                     ::pigmenta::detail::FieldDesc<&Self::sortingOrder_>{"SortingOrder"})

 private:
  void OnTransformChanged() override;
};

}  // namespace pigmenta
