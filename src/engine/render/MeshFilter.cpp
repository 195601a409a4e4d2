/*
 * Holds an object's shared mesh and tells the MeshRenderer beside it, if there is one, when the
 * mesh is replaced.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  // Compares pointers, so setting the same mesh again after editing it notifies nobody.
  if (mesh == mesh_) return;
  mesh_ = std::move(mesh);
  NotifyRenderer();
}

void MeshFilter::Awake() { NotifyRenderer(); }

void MeshFilter::NotifyRenderer() {
  if (MeshRenderer* renderer = GetGameObject().GetComponent<MeshRenderer>()) renderer->OnFilterChanged();
}

}  // namespace pigmenta
