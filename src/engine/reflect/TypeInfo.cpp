/*
 * Keeps a type's field list and reads or writes whole records through it, matching JSON members to
 * fields by name. The constructor settles the list, so names are unique by the time Read and Write
 * use it.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/core/Log.h"

namespace pigmenta {

TypeInfo::TypeInfo(std::string_view name, std::vector<FieldInfo> fields) : name_(name) {
  fields_.reserve(fields.size());
  for (const FieldInfo& field : fields) {
    // Find sees only the fields kept so far, so the first declaration wins.
    if (Find(field.Name())) {
      LogError("{0} declares the field {1} twice; the second is left out", name_, field.Name());
      continue;
    }
    fields_.push_back(field);
    hasRequired_ = hasRequired_ || field.Required();
  }
}

const FieldInfo* TypeInfo::Find(std::string_view name) const {
  for (const FieldInfo& field : fields_) {
    if (field.Name() == name) return &field;
  }
  return nullptr;
}

bool TypeInfo::Read(void* record, const Json& object, ReadContext& context) const {
  if (!object.is_object()) {
    context.Mismatch("an object", object);
    return false;
  }
  for (const auto& [key, value] : object.items()) {
    // A field's failure is not passed on: later members are still read, and true means only that
    // the value was an object.
    if (const FieldInfo* field = Find(key)) field->Read(record, value, context);
  }
  return true;
}

Json TypeInfo::Write(const void* record, WriteContext& context) const {
  Json object = Json::object();
  for (const FieldInfo& field : fields_) object[std::string(field.Name())] = field.Write(record, context);
  return object;
}

}  // namespace pigmenta
