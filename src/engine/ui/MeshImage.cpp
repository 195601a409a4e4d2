/*
 * Converts a mesh into UI vertices and 16-bit indices, keeping the result until the mesh pointer,
 * its version or the tint differs from the last build. The returned reference is to that one
 * cache, so a later build with another tint overwrites it.
 */
#include "engine/ui/MeshImage.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

const UIMesh& MeshImage::BuildMesh(const ::pigmenta::Color& tint) const {
  const Mesh* mesh = MeshAsset.get();
  if (mesh == cachedMesh_ && (!mesh || mesh->Version() == cachedVersion_) && tint == cachedTint_) return cached_;
  cached_.Clear();
  // The key is stored before the early returns below, so an invalid or oversized mesh is
  // remembered as an empty result.
  cachedMesh_ = mesh;
  cachedVersion_ = mesh ? mesh->Version() : 0;
  cachedTint_ = tint;
  if (!mesh || !mesh->IsValid()) return cached_;
  const auto& positions = mesh->Positions();
  if (positions.size() > std::numeric_limits<uint16_t>::max()) {
    if (!warned_) LogWarning("{0} MeshImage: mesh {1} has too many vertices for the UI", GetGameObject().Name(), mesh->Name());
    warned_ = true;
    return cached_;
  }
  const auto& colors = mesh->Colors();
  cached_.vertices.reserve(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    // Vertices beyond the colour array count as white and so show the plain tint.
    const ::pigmenta::Color c = i < colors.size() ? colors[i].ToColor() : ::pigmenta::Color::White();
    cached_.vertices.push_back({Vec2(positions[i]), Vec2(0.5f), {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}});
  }
  cached_.indices.reserve(mesh->Indices().size());
  for (uint32_t index : mesh->Indices()) cached_.indices.push_back(static_cast<uint16_t>(index));
  return cached_;
}

}  // namespace pigmenta
