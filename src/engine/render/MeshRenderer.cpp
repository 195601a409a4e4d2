/*
 * Finds the mesh to draw through the MeshFilter beside the renderer, gives its sorting point, and
 * passes transform moves on to the static batch that holds it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
  const MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>();
  return filter ? filter->SharedMesh() : nullptr;
}

Vec3 MeshRenderer::SortPosition() const {
  const std::shared_ptr<Mesh> mesh = GetMesh();
  // Without a mesh, or with empty bounds, there is no centre to use, so the object's own position
  // stands in.
  if (!mesh || mesh->LocalBounds().empty) return GetTransform().Position();
  return GetTransform().TransformPoint(mesh->LocalBounds().Center());
}

bool MeshRenderer::ReportMovesToBatch(bool report) {
  Transform& transform = GetTransform();
  if (!report) {
    // Only our own registration is removed; another listener stays in place.
    if (transform.Listener() == this) transform.SetListener(nullptr);
    return true;
  }
  if (transform.Listener() && transform.Listener() != this) return false;
  transform.SetListener(this);
  return true;
}

void MeshRenderer::OnTransformChanged() {
  if (StaticBatch* batch = Slots().batch) batch->MarkMoved(Slots().batchMember);
}

}  // namespace pigmenta
