#pragma once
// Material fields in templates: a std::shared_ptr<Material> is written as the material's
// name ("PolyArtAppear") and read by looking that name up in the running World's
// MaterialRegistry, so every template that names a material shares the registered one
// (renderers batch on it; a renderer or component that changes it copies first).
// Where the World has no render system (tests without rendering) the field stays empty
// without a line, since nothing will draw it; an unknown name logs a warning naming it and
// leaves the field empty; null and "" read as no material.

#include <memory>
#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Material.h"

namespace pigmenta {

template <>
struct FieldTraits<std::shared_ptr<Material>> {
  static bool Read(const Json& value, std::shared_ptr<Material>& out, ReadContext& context);
  static Json Write(const std::shared_ptr<Material>& value, WriteContext& context);
  static std::string Kind() { return "material name"; }
};

}  // namespace pigmenta
