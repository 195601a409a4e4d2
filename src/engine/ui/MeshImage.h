#pragma once
// MeshImage: a UI graphic drawing the triangles of a mesh with its vertex colours, in the
// element's own units: a mesh position (x, y) is that far from the pivot, before the
// Transform's scale (z is dropped). It draws in the UI pass, so it sorts, fades and clips
// like any other graphic; use it for a small picture made of triangles (a thumbnail).
//
// Touches hit its rectangle, as any graphic's. The geometry is rebuilt only when the mesh
// or the tint changes. A mesh past 65535 vertices draws nothing and logs one warning.

#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGeometry.h"

namespace pigmenta {

class Mesh;

class MeshImage final : public Graphic {
  PG_COMPONENT(MeshImage)
 public:
  std::shared_ptr<Mesh> MeshAsset;
  std::shared_ptr<Material> MaterialAsset;  // none draws with the UI default

  /// The mesh's triangles, element-local, each vertex colour multiplied by `tint`.
  const UIMesh& BuildMesh(const ::pigmenta::Color& tint) const;

 private:
  mutable UIMesh cached_;
  mutable const Mesh* cachedMesh_ = nullptr;
  mutable uint64_t cachedVersion_ = 0;
  mutable ::pigmenta::Color cachedTint_;
  mutable bool warned_ = false;
};

}  // namespace pigmenta
