#pragma once
// MeshFilter: holds the mesh (field "Mesh") that the MeshRenderer on the same object draws.
// Meshes are shared: several filters may hold the same one.

#include <memory>

#include "engine/reflect/Reflect.h"
#include "engine/render/MeshField.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class MeshFilter final : public Component {
  PG_COMPONENT(MeshFilter)

 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  /// Replaces the mesh; the renderer on this object picks it up at once.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  void Awake() override;

 private:
  void NotifyRenderer();

  std::shared_ptr<Mesh> mesh_;

  // Read before Awake, which tells the renderer.
  PG_REFLECT_MEMBERS(MeshFilter, ::pigmenta::detail::FieldDesc<&Self::mesh_>{"Mesh"})
};

}  // namespace pigmenta
