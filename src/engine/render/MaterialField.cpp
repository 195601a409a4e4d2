/*
 * Reads a material field by looking its name up in the World's registry, and writes it back under
 * the registered name. Read returns false only for a value of the wrong JSON type; an unknown name
 * warns and still counts as read.
 */
#include "engine/render/MaterialField.h"

#include <string_view>

#include "engine/render/MaterialRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Copies are named "<name> (Instance)"; a dump or capture names the registered material.
std::string_view RegisteredName(std::string_view name) {
  constexpr std::string_view kSuffix = " (Instance)";
  // Loops because a name may carry the suffix more than once: "Ink (Instance) (Instance)" becomes
  // "Ink". The strict size test leaves a name that is only the suffix alone, so stripping never
  // produces an empty name.
  while (name.size() > kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix) {
    name.remove_suffix(kSuffix.size());
  }
  return name;
}

}  // namespace

bool FieldTraits<std::shared_ptr<Material>>::Read(const Json& value, std::shared_ptr<Material>& out,
                                                  ReadContext& context) {
  if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
    out.reset();
    return true;
  }
  if (!value.is_string()) {
    context.Mismatch("a material name", value);
    return false;
  }
  World* world = context.GetWorld();
  RenderSystem* render = world ? world->GetSystem<RenderSystem>() : nullptr;
  // This path leaves out as it was, while an unknown name clears it.
  if (!render) return true;
  const std::string& name = value.get_ref<const std::string&>();
  auto material = render->Materials().Find(name);
  if (!material) {
    context.Warn("unknown material " + name);
    out.reset();
    return true;
  }
  out = std::move(material);
  return true;
}

Json FieldTraits<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value, WriteContext&) {
  return value ? Json(std::string(RegisteredName(value->Name()))) : Json(nullptr);
}

}  // namespace pigmenta
