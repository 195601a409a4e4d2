#pragma once
// Sprite fields in templates: a std::shared_ptr<Sprite> is written as the sprite's name
// ("Panel_Frame") and read by looking that name up in the running World's UIAssets. Where
// the World has no UIAssets (tests without rendering), the field stays empty without a
// line, since nothing will draw it; null and "" read as no sprite.
#include <memory>
#include <string>
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"

namespace pigmenta {

template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
  static bool Read(const Json& value, std::shared_ptr<Sprite>& out, ReadContext& context);
  static Json Write(const std::shared_ptr<Sprite>& value, WriteContext& context);
  static std::string Kind() { return "sprite name"; }
};

}  // namespace pigmenta

namespace pigmenta {
/// True once the UI components' fields are registered for templates. Referencing it keeps
/// their registration linked into any program that uses the UI system.
bool UIComponentFieldsRegistered();
}  // namespace pigmenta
