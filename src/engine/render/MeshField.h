#pragma once
// Mesh fields in templates: a std::shared_ptr<Mesh> is written as the mesh asset object
// (MeshLoader.h: {"Positions": [...], "Indices": [...], ...}) and read back into a new mesh
// that the object owns alone; null reads as no mesh. Meshes built at run time (the pieces
// of a picture build their own triangle when created) are stored as null.

#include <memory>
#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Mesh.h"

namespace pigmenta {

template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
  static bool Read(const Json& value, std::shared_ptr<Mesh>& out, ReadContext& context);
  /// Whether Read takes `value`, without building the mesh: a picture's artwork is
  /// hundreds of kilobytes, read once when the object is built.
  static bool Check(const Json& value, ReadContext& context);
  static Json Write(const std::shared_ptr<Mesh>& value, WriteContext& context);
  static std::string Kind() { return "mesh object"; }
};

}  // namespace pigmenta
