#include "engine/reflect/ComponentRegistry.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

struct Registry {
  std::deque<ComponentType> types;  // a deque: entries keep their address as it grows
  std::unordered_map<std::string_view, const ComponentType*> byName;
};

// Registration happens during static initialisation, so the table must exist on first use.
Registry& Table() {
  static Registry registry;
  return registry;
}

}  // namespace

bool ComponentRegistry::Add(const ComponentType& type) {
  Registry& registry = Table();
  const auto it = registry.byName.find(type.name);
  if (it != registry.byName.end()) {
    if (*it->second->type == *type.type) return true;
    LogError("Component type {0} is registered twice by different classes; the second is refused", type.name);
    return false;
  }
  registry.types.push_back(type);
  registry.byName.emplace(registry.types.back().name, &registry.types.back());
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  const Registry& registry = Table();
  const auto it = registry.byName.find(name);
  return it == registry.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Of(const Component& component) {
  const ComponentType* type = Find(component.TypeName());
  // A subclass without its own PG_COMPONENT shares its base's name: not the same type.
  if (type && *type->type != typeid(component)) return nullptr;
  return type;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> all;
  for (const ComponentType& type : Table().types) all.push_back(&type);
  return all;
}

}  // namespace pigmenta
