#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
  const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
  return filter ? filter->SharedMesh() : nullptr;
}

Vec3 MeshRenderer::SortPosition() const {
  const std::shared_ptr<Mesh> mesh = GetMesh();
  if (!mesh || mesh->LocalBounds().empty) return GetTransform().Position();
  return GetTransform().TransformPoint(mesh->LocalBounds().Center());
}

}  // namespace pigmenta
