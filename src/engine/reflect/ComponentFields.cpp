/*
 * Reads and writes the fields of a live component through its registered type. Each accessor finds
 * the type, then its field table, and hands the component over through the type's record or
 * constRecord cast, because the field code works on an untyped pointer to the concrete class. A
 * missing type, table or field ends the call before any cast.
 */
#include "engine/reflect/ComponentFields.h"

namespace pigmenta {

const TypeInfo* FieldsOf(const Component& component) {
  const ComponentType* type = ComponentRegistry::Of(component);
  return type ? type->fields : nullptr;
}

Json ToJson(const Component& component) {
  const ComponentType* type = ComponentRegistry::Of(component);
  if (!type || !type->fields) return Json::object();
  WriteContext context;
  return type->fields->Write(type->constRecord(component), context);
}

std::optional<Json> ReadField(const Component& component, std::string_view field) {
  const ComponentType* type = ComponentRegistry::Of(component);
  const FieldInfo* info = type && type->fields ? type->fields->Find(field) : nullptr;
  if (!info) return std::nullopt;
  WriteContext context;
  return info->Write(type->constRecord(component), context);
}

bool WriteField(Component& component, std::string_view field, const Json& value) {
  const ComponentType* type = ComponentRegistry::Of(component);
  // One null check below covers three cases: no registered type, a type registered without fields,
  // and an unknown field name.
  const FieldInfo* info = type && type->fields ? type->fields->Find(field) : nullptr;
  if (!info) return false;
  const std::string where = component.GetGameObject().Path();
  ReadContext context(type->name, where);
  context.SetWorld(&component.GetWorld());
  return info->Read(type->record(component), value, context);
}

GameObject* FieldObject(const Component& component, std::string_view field) {
  const ComponentType* type = ComponentRegistry::Of(component);
  const FieldInfo* info = type && type->fields ? type->fields->Find(field) : nullptr;
  if (!info) return nullptr;
  // A null target fails both casts and so ends as nullptr, the same as a target that is neither an
  // object nor a component.
  Object* target = info->Target(type->constRecord(component));
  if (auto* object = dynamic_cast<GameObject*>(target)) return object;
  if (auto* targetComponent = dynamic_cast<Component*>(target)) return &targetComponent->GetGameObject();
  return nullptr;
}

}  // namespace pigmenta
