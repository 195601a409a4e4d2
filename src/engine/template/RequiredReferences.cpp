/*
 * Walks live objects depth first, logs each required reference field that has no target, and adds
 * up the count through the recursion.
 */
#include "engine/template/RequiredReferences.h"

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {

int CheckObject(std::string_view templateName, const GameObject& object) {
  int missing = 0;
  for (const auto& owned : object.Components()) {
    const Component* component = owned.get();
    const ComponentType* type = ComponentRegistry::Of(*component);
    // Leaves out components with nothing to check: unregistered types, types without reflected
    // fields, and types with no required field.
    if (!type || !type->fields || !type->fields->HasRequired()) continue;
    const void* record = type->constRecord(*component);
    for (const FieldInfo& field : type->fields->Fields()) {
      if (!field.Required() || field.Target(record)) continue;
      ++missing;
      LogError("Template {0}: {1}: {2}.{3} is required and not wired; what needs it will not work", templateName,
               object.Path(), type->name, field.Name());
    }
  }
  // Children are visited whatever their active flag, and their counts join this object's, so the
  // caller gets the total of the subtree.
  for (const Transform* child : object.GetTransform().Children()) missing += CheckObject(templateName, child->GetGameObject());
  return missing;
}

}  // namespace

int CheckRequiredReferences(std::string_view templateName, std::span<GameObject* const> roots) {
  int missing = 0;
  for (const GameObject* root : roots) {
    // A null root is skipped and counts as nothing missing.
    if (root) missing += CheckObject(templateName, *root);
  }
  return missing;
}

}  // namespace pigmenta
