/*
 * Keeps the shared materials in a map ordered by name, so Names() comes out sorted; Get is Find
 * plus an error line on a miss.
 */
#include "engine/render/MaterialRegistry.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace pigmenta {

void MaterialRegistry::Register(std::string name, std::shared_ptr<Material> material) {
  if (!material) {
    LogError("the material {0} is empty and was not registered", name);
    return;
  }
  // Replacing an entry swaps only the registry's pointer; whoever already holds the old material
  // keeps that one.
  materials_[std::move(name)] = std::move(material);
}

std::shared_ptr<Material> MaterialRegistry::Find(std::string_view name) const {
  // The map's transparent comparator, std::less<>, takes the string_view directly, without
  // building a std::string.
  const auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialRegistry::Get(std::string_view name) const {
  auto material = Find(name);
  if (!material) LogError("unknown material {0}", name);
  return material;
}

std::vector<std::string> MaterialRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(materials_.size());
  for (const auto& [name, material] : materials_) names.push_back(name);
  return names;
}

}  // namespace pigmenta
