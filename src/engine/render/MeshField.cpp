/*
 * Converts mesh fields to and from JSON, leaving the mesh format itself to LoadMesh and
 * MeshToJson. Check looks only at the outermost JSON type, so a value it accepts may still load as
 * no mesh.
 */
#include "engine/render/MeshField.h"

#include "engine/render/MeshLoader.h"

namespace pigmenta {

bool FieldTraits<std::shared_ptr<Mesh>>::Check(const Json& value, ReadContext& context) {
  if (value.is_null() || value.is_object()) return true;
  context.Mismatch("a mesh object {\"Positions\": [...], \"Indices\": [...]} or null", value);
  return false;
}

bool FieldTraits<std::shared_ptr<Mesh>>::Read(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context) {
  if (!Check(value, context)) return false;
  if (value.is_null()) {
    out.reset();
    return true;
  }
  // LoadMesh names a broken mesh in its own error line and gives nullptr.
  out = LoadMesh(value, "template mesh");
  // True even for a broken mesh, which leaves the field empty.
  return true;
}

Json FieldTraits<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, WriteContext&) {
  return value ? MeshToJson(*value) : Json(nullptr);
}

}  // namespace pigmenta
