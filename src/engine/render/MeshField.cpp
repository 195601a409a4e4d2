#include "engine/render/MeshField.h"

#include "engine/render/MeshLoader.h"

namespace pigmenta {

bool FieldTraits<std::shared_ptr<Mesh>>::Read(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  if (!value.is_object()) {
    context.Mismatch("a mesh object {\"Positions\": [...], \"Indices\": [...]} or null", value);
    return false;
  }
  // LoadMesh names a broken mesh in its own error line and gives nullptr.
  out = LoadMesh(value, "template mesh");
  return true;
}

Json FieldTraits<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& value, WriteContext&) {
  return value ? MeshToJson(*value) : Json(nullptr);
}

}  // namespace pigmenta
