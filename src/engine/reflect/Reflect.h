#pragma once
// Reflection: a record or component lists its fields once, and that list reads them from
// JSON or CBOR (settings, templates), writes them (state dumps, captures) and copies them
// (instantiation).
//
//   struct StrInt { std::string S; int32_t I = 0; };
//   PG_REFLECT(StrInt, PG_FIELD(S), PG_FIELD(I))
//
//   class PolyPiece : public Component {
//     PG_COMPONENT(PolyPiece)
//    public:
//     int PieceIndex = 0;
//     Color PolygonColor;
//   };
//   PG_REFLECT(PolyPiece, PG_FIELD(PieceIndex), PG_FIELD(PolygonColor))
//
// PG_REFLECT goes at the type's namespace scope, after the type. A component reflected so
// is also registered under its PG_COMPONENT name (ComponentRegistry.h). PG_BASE(Base)
// includes a reflected base's fields: PG_REFLECT(BombShell, PG_BASE(Shell), PG_FIELD(Radius)).
// PG_REQUIRED(Catapult) lists a reference the scene must wire: a scene built without it
// says so (engine/template/RequiredReferences.h).
// Private fields are reflected from inside the class with PG_REFLECT_MEMBERS(Class, ...),
// which also registers a component; it cannot be used in a class local to a function.
//
// Reflect a record before the records that contain it (its declaration must be visible
// where the containing PG_REFLECT is). Field types need FieldTraits (FieldTraits.h);
// this header brings in the engine's own: scalars, strings, enums (PG_ENUM), colours,
// vectors, rotations, lists, fixed arrays, string maps, optionals, nested records and
// Ref<T>.

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/ContainerTraits.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/RefTraits.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueTraits.h"

namespace pigmenta {
namespace detail {

/// One PG_FIELD: the member pointer is part of the type, so the generated code is direct.
template <auto Member>
struct FieldDesc {
  std::string_view name;
};

/// One PG_REQUIRED: a reference field the scene must wire.
template <auto Member>
struct RequiredFieldDesc {
  std::string_view name;
};

/// One PG_PROPERTY: a value read and written through a getter and a setter, for state a
/// class keeps private because changing it must do more than store it.
template <auto Getter, auto Setter>
struct PropertyDesc {
  std::string_view name;
};

/// One PG_BASE: the base's own field list, re-generated for the derived type.
template <typename Base>
struct BaseDesc {};

/// A PG_REFLECT declaration: the declared type's name and its descriptors.
template <typename Declared, typename Tuple>
struct FieldList {
  using Type = Declared;
  std::string_view name;
  Tuple descriptors;
};
template <typename Declared, typename Tuple>
constexpr FieldList<Declared, Tuple> MakeFieldList(std::string_view name, Tuple descriptors) {
  return {name, descriptors};
}

template <typename T>
concept HasFreeFieldList = requires { PgReflectFields(static_cast<const T*>(nullptr)); };
template <typename T>
concept HasMemberFieldList = requires { T::PgReflectFields(); };

/// Whether T's declaration of each form names T itself (not a base it inherits from).
template <typename T>
constexpr bool OwnsFreeFieldList() {
  if constexpr (HasFreeFieldList<T>) {
    return std::is_same_v<typename decltype(PgReflectFields(static_cast<const T*>(nullptr)))::Type, T>;
  } else {
    return false;
  }
}
template <typename T>
constexpr bool OwnsMemberFieldList() {
  if constexpr (HasMemberFieldList<T>) {
    return std::is_same_v<typename decltype(T::PgReflectFields())::Type, T>;
  } else {
    return false;
  }
}

/// T's own declaration when it has one, else an inherited one.
template <typename T>
constexpr auto FieldListOf() {
  if constexpr (OwnsFreeFieldList<T>() || (HasFreeFieldList<T> && !OwnsMemberFieldList<T>())) {
    return PgReflectFields(static_cast<const T*>(nullptr));
  } else {
    return T::PgReflectFields();
  }
}

/// Whether `value` reads as a T: the type's own Check when it has one (a value that is
/// costly to build, checked without building it), else a read into a scratch value.
template <typename T>
bool CheckField(const Json& value, ReadContext& context) {
  if constexpr (requires { FieldTraits<T>::Check(value, context); }) {
    return FieldTraits<T>::Check(value, context);
  } else {
    T scratch{};
    return FieldTraits<T>::Read(value, scratch, context);
  }
}

template <typename Self, auto Member>
struct MemberOps {
  using Value = std::remove_cvref_t<decltype(std::declval<Self&>().*Member)>;
  static_assert(FieldKind<Value>, "this field's type has no FieldTraits (see FieldTraits.h)");

  static bool Read(void* record, const Json& value, ReadContext& context) {
    return FieldTraits<Value>::Read(value, static_cast<Self*>(record)->*Member, context);
  }
  static Json Write(const void* record, WriteContext& context) {
    return FieldTraits<Value>::Write(static_cast<const Self*>(record)->*Member, context);
  }
  static bool Check(const Json& value, ReadContext& context) { return CheckField<Value>(value, context); }
  static Object* Target(const void* record) {
    if constexpr (requires(const Value& v) { FieldTraits<Value>::Target(v); }) {
      return FieldTraits<Value>::Target(static_cast<const Self*>(record)->*Member);
    } else {
      return nullptr;
    }
  }
  static std::string Kind() { return FieldTraits<Value>::Kind(); }
  static constexpr FieldOps kOps{&Read, &Write, &Check, &Target, &Kind};
};

template <typename Self, auto Getter, auto Setter>
struct PropertyOps {
  using Value = std::remove_cvref_t<decltype((std::declval<const Self&>().*Getter)())>;
  static_assert(FieldKind<Value>, "this property's type has no FieldTraits (see FieldTraits.h)");

  static bool Read(void* record, const Json& value, ReadContext& context) {
    Self& self = *static_cast<Self*>(record);
    Value scratch = (self.*Getter)();
    if (!FieldTraits<Value>::Read(value, scratch, context)) return false;
    (self.*Setter)(std::move(scratch));
    return true;
  }
  static Json Write(const void* record, WriteContext& context) {
    return FieldTraits<Value>::Write((static_cast<const Self*>(record)->*Getter)(), context);
  }
  static bool Check(const Json& value, ReadContext& context) { return CheckField<Value>(value, context); }
  static Object* Target(const void*) { return nullptr; }
  static std::string Kind() { return FieldTraits<Value>::Kind(); }
  static constexpr FieldOps kOps{&Read, &Write, &Check, &Target, &Kind};
};

template <typename Self, auto Member>
void Append(std::vector<FieldInfo>& out, const FieldDesc<Member>& field);
template <typename Self, auto Member>
void Append(std::vector<FieldInfo>& out, const RequiredFieldDesc<Member>& field) {
  using Value = typename MemberOps<Self, Member>::Value;
  static_assert(requires(const Value& v) { FieldTraits<Value>::Target(v); },
                "PG_REQUIRED names a field that is not a reference");
  out.emplace_back(field.name, &MemberOps<Self, Member>::kOps, true);
}
template <typename Self, auto Getter, auto Setter>
void Append(std::vector<FieldInfo>& out, const PropertyDesc<Getter, Setter>& property) {
  out.emplace_back(property.name, &PropertyOps<Self, Getter, Setter>::kOps);
}
template <typename Self, typename Base>
void Append(std::vector<FieldInfo>& out, const BaseDesc<Base>& base);

template <typename Self, typename Tuple>
void AppendAll(std::vector<FieldInfo>& out, const Tuple& descriptors) {
  std::apply([&out](const auto&... each) { (Append<Self>(out, each), ...); }, descriptors);
}

template <typename Self, auto Member>
void Append(std::vector<FieldInfo>& out, const FieldDesc<Member>& field) {
  out.emplace_back(field.name, &MemberOps<Self, Member>::kOps);
}

template <typename Self, typename Base>
void Append(std::vector<FieldInfo>& out, const BaseDesc<Base>&) {
  static_assert(std::is_base_of_v<Base, Self>, "PG_BASE names a class that is not a base");
  AppendAll<Self>(out, FieldListOf<Base>().descriptors);
}

}  // namespace detail

/// A record or component declared with PG_REFLECT or PG_REFLECT_MEMBERS (or derived from one).
template <typename T>
concept Reflected = detail::HasFreeFieldList<T> || detail::HasMemberFieldList<T>;

/// T's field description, built on first use and kept for the life of the program.
template <Reflected T>
const TypeInfo& TypeInfoOf() {
  static const TypeInfo info = [] {
    std::vector<FieldInfo> fields;
    detail::AppendAll<T>(fields, detail::FieldListOf<T>().descriptors);
    if constexpr (requires { T::StaticTypeName(); }) {
      return TypeInfo(T::StaticTypeName(), std::move(fields));
    } else {
      return TypeInfo(detail::FieldListOf<T>().name, std::move(fields));
    }
  }();
  return info;
}

/// Registers component T under its PG_COMPONENT name, with its fields when reflected.
/// PG_REFLECT does this for you; call it where a registration must not depend on which
/// files the program links. Returns true when T is registered.
template <typename T>
bool RegisterComponent() {
  if constexpr (Reflected<T>) {
    return ComponentRegistry::Add(MakeComponentType<T>(&TypeInfoOf<T>()));
  } else {
    return ComponentRegistry::Add(MakeComponentType<T>(nullptr));
  }
}

/// Registers component T with the fields its source file declares; defined there by
/// PG_EXPORT_COMPONENT (a link error names a component whose source file lacks it).
template <typename T>
bool RegisterExportedComponent();

/// Registers component T from its floor's registration function, so a program has it however
/// little of the floor it links: directly when its fields (or their absence) are in sight,
/// else through PG_EXPORT_COMPONENT beside the fields in its source file. Abstract bases are
/// skipped.
template <typename T>
bool RegisterFloorComponent() {
  if constexpr (std::is_abstract_v<T>) {
    return true;
  } else if constexpr (Reflected<T> || requires { PgFieldless(static_cast<const T*>(nullptr)); }) {
    return RegisterComponent<T>();
  } else {
    return RegisterExportedComponent<T>();
  }
}

namespace detail {
template <typename T>
bool AutoRegister() {
  if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) return RegisterComponent<T>();
  return true;
}
}  // namespace detail

/// Nested records: a JSON object read member by member.
template <Reflected T>
  requires(!std::is_base_of_v<Object, T>)
struct FieldTraits<T> {
  static bool Read(const Json& value, T& out, ReadContext& context) { return TypeInfoOf<T>().Read(&out, value, context); }
  static Json Write(const T& value, WriteContext& context) { return TypeInfoOf<T>().Write(&value, context); }
  static std::string Kind() { return std::string(TypeInfoOf<T>().Name()); }
};

/// Reads a record from a JSON object: absent members keep their values, unknown members
/// are ignored, bad ones log "[Warning] {record}.{field}: ..." and keep theirs. `what`
/// names the data in those lines (a file name, say); false when `json` is not an object.
template <Reflected T>
bool FromJson(const Json& json, T& record, std::string_view what = {}) {
  ReadContext context(what.empty() ? TypeInfoOf<T>().Name() : what);
  return TypeInfoOf<T>().Read(&record, json, context);
}

/// Every reflected field of `record`, by name (references as their object's path).
template <Reflected T>
Json ToJson(const T& record) {
  WriteContext context;
  return TypeInfoOf<T>().Write(&record, context);
}

}  // namespace pigmenta

/// One field of the record being reflected, under the member's own name.
#define PG_FIELD(member) ::pigmenta::detail::FieldDesc<&Self::member> { #member }
/// A reference field the scene's template must wire: a scene built with it empty logs an
/// error naming the template, the object and the field (RequiredReferences.h). Fields
/// that may stay empty are PG_FIELDs and say so where they are declared.
#define PG_REQUIRED(member) ::pigmenta::detail::RequiredFieldDesc<&Self::member> { #member }
/// A value behind a getter and a setter (both members of the reflected type or a base),
/// under `name`: PG_PROPERTY(Material, SharedMaterial, SetSharedMaterial).
#define PG_PROPERTY(name, getter, setter) ::pigmenta::detail::PropertyDesc<&Self::getter, &Self::setter> { #name }
/// The fields of a reflected base class, at this place in the list.
#define PG_BASE(Base) ::pigmenta::detail::BaseDesc<Base> {}

/// Reflects `Type`'s fields (at the type's namespace scope, after the type).
#define PG_REFLECT(Type, ...)                                                               \
  [[maybe_unused]] constexpr auto PgReflectFields(const Type*) {                            \
    using Self [[maybe_unused]] = Type;                                                                    \
    return ::pigmenta::detail::MakeFieldList<Type>(#Type, std::tuple{__VA_ARGS__});         \
  }                                                                                         \
  namespace {                                                                               \
  [[maybe_unused]] const bool PG_DETAIL_CAT(pgReflectRegistered, __COUNTER__) =             \
      ::pigmenta::detail::AutoRegister<Type>();                                             \
  }

/// Reflects `Type`'s fields from inside its class body (for private fields). Leaves the
/// class body in public access, as PG_COMPONENT does.
#define PG_REFLECT_MEMBERS(Type, ...)                                                       \
 private:                                                                                   \
  [[maybe_unused]] static inline const bool pgReflectRegistered_ =                          \
      ::pigmenta::detail::AutoRegister<Type>();                                             \
                                                                                            \
 public:                                                                                    \
  static constexpr auto PgReflectFields() {                                                 \
    using Self [[maybe_unused]] = Type;                                                                    \
    return ::pigmenta::detail::MakeFieldList<Type>(#Type, std::tuple{__VA_ARGS__});         \
  }

/// In the source file that reflects component `Type` (after its PG_REFLECT or
/// PG_REGISTER_COMPONENT there, inside namespace pigmenta): lets the registration function of
/// the type's floor register it with its fields.
#define PG_EXPORT_COMPONENT(Type)          \
  template <>                              \
  bool RegisterExportedComponent<Type>() { \
    return ::pigmenta::RegisterComponent<Type>(); \
  }
