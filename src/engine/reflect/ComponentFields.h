#pragma once
// The reflected fields of live components, by the component's registered type: what state
// dumps write ("objects"), what automation reads ("TermsPanel.AcceptButton") and what
// tools change. Unregistered components have no fields here.

#include <optional>
#include <string_view>

#include "engine/reflect/Reflect.h"

namespace pigmenta {

/// The field description of `component`'s registered type; nullptr when it has none.
const TypeInfo* FieldsOf(const Component& component);

/// Every reflected field of `component` by name; references are written as the path of
/// their object, empty ones as null. An empty object for unreflected components.
Json ToJson(const Component& component);

/// One field's value as ToJson writes it; nothing when the type has no such field.
std::optional<Json> ReadField(const Component& component, std::string_view field);

/// Sets one field from JSON as a template would (bad data logs a warning naming the
/// component and field and changes nothing). References cannot be set this way. False
/// when the field does not exist or the value was refused.
bool WriteField(Component& component, std::string_view field, const Json& value);

/// The object a reference field points at (a component reference gives the component's
/// object); nullptr when the field is empty, is not a reference, or does not exist.
GameObject* FieldObject(const Component& component, std::string_view field);

}  // namespace pigmenta
