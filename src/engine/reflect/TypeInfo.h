#pragma once
// TypeInfo: the one description of a reflected record's or component's fields, built from
// its PG_REFLECT declaration (Reflect.h). Everything that reads, writes or copies fields
// goes through it: settings loading, templates, state dumps, instantiation.
//
// A FieldInfo works on an untyped pointer to the record it belongs to (a pointer of the
// TypeInfo's own type, never of a base), so a field declared in a base class works
// through a derived class's TypeInfo too.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ReadContext.h"

namespace pigmenta {

class Object;

/// What can be done with one member; generated per member by Reflect.h.
struct FieldOps {
  bool (*read)(void* record, const Json& value, ReadContext& context);
  Json (*write)(const void* record, WriteContext& context);
  /// Reads `value` into a scratch value of the field's type: validates without a record.
  bool (*check)(const Json& value, ReadContext& context);
  /// The object a reference field points at; nullptr for other kinds or when empty.
  Object* (*target)(const void* record);
  std::string (*kind)();
};

class FieldInfo {
 public:
  FieldInfo(std::string_view name, const FieldOps* ops, bool required = false)
      : name_(name), ops_(ops), required_(required) {}

  /// The field's name as data spells it ("PolygonColor").
  std::string_view Name() const { return name_; }
  /// A readable kind ("float", "list of StrInt", "reference to Button").
  std::string Kind() const { return ops_->kind(); }

  /// `record` points at an object of the owning TypeInfo's type. Bad data logs through
  /// `context` and keeps the field as it was (see FieldTraits.h).
  bool Read(void* record, const Json& value, ReadContext& context) const {
    ReadContext::Member member(context, name_);
    return ops_->read(record, value, context);
  }
  Json Write(const void* record, WriteContext& context) const { return ops_->write(record, context); }
  /// Validates `value` for this field without touching any record.
  bool Check(const Json& value, ReadContext& context) const {
    ReadContext::Member member(context, name_);
    return ops_->check(value, context);
  }
  Object* Target(const void* record) const { return ops_->target(record); }
  /// A reference the scene's template must wire (PG_REQUIRED); checked when a scene is built.
  bool Required() const { return required_; }

 private:
  std::string_view name_;
  const FieldOps* ops_;
  bool required_;
};

class TypeInfo {
 public:
  /// A second field with an existing name logs an error and is left out.
  TypeInfo(std::string_view name, std::vector<FieldInfo> fields);
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  /// The record's name as messages show it ("ShellInfo", "PolyPiece").
  std::string_view Name() const { return name_; }
  /// Fields in declaration order, base-class fields first where PG_BASE put them.
  std::span<const FieldInfo> Fields() const { return fields_; }
  /// The field with exactly this name; nullptr when there is none.
  const FieldInfo* Find(std::string_view name) const;
  /// Whether any field is a required reference (so a scene check can skip the rest).
  bool HasRequired() const { return hasRequired_; }

  /// Reads every member of `object` that names a field; absent members keep the record's
  /// values, unknown members are ignored, bad ones log a warning and keep theirs. False
  /// (with a warning) when `object` is not a JSON object.
  bool Read(void* record, const Json& object, ReadContext& context) const;
  /// Every field, by name.
  Json Write(const void* record, WriteContext& context) const;

 private:
  std::string_view name_;
  std::vector<FieldInfo> fields_;
  bool hasRequired_ = false;
};

}  // namespace pigmenta
