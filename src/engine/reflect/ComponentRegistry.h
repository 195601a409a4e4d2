#pragma once
// ComponentRegistry: component types by their PG_COMPONENT name, so templates can create
// them by name and dumps can find a live component's fields.
//
// PG_REFLECT on a component registers it (Reflect.h); PG_REGISTER_COMPONENT registers a
// component that describes no fields (its copies start from defaults). Registration runs
// while the program starts (from each file that includes the declaration), and also on
// demand through RegisterComponent<T>(). The table is written only by registration and
// is read-only afterwards; main thread only, like the rest of the scene.

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/GameObject.h"

namespace pigmenta {

class TypeInfo;

/// One registered component type.
struct ComponentType {
  std::string_view name;
  /// Its reflected fields; nullptr for a type registered without reflection.
  const TypeInfo* fields = nullptr;
  /// Adds a default-constructed component of this type to `object` (hooks as for
  /// AddComponent: none while the object is under construction).
  Component* (*attach)(GameObject& object) = nullptr;
  /// The component as a pointer of this type (what `fields` works on).
  void* (*record)(Component& component) = nullptr;
  const void* (*constRecord)(const Component& component) = nullptr;
  const std::type_info* type = nullptr;
};

namespace ComponentRegistry {
/// Adds a type; a different type under a name already taken logs an error and is refused.
/// Registering the same type again does nothing. Returns true when `type` is registered.
bool Add(const ComponentType& type);
/// The type registered under exactly this name; nullptr when none.
const ComponentType* Find(std::string_view name);
/// The registered type of a live component (by its TypeName); nullptr when unregistered.
const ComponentType* Of(const Component& component);
/// Every registered type, in registration order.
std::vector<const ComponentType*> All();
}  // namespace ComponentRegistry

namespace detail {
template <typename T>
Component* AttachNew(GameObject& object) {
  auto component = std::make_unique<T>();
  T* raw = component.get();
  object.Attach(std::move(component), CallbackMaskOf<T>());
  return raw;
}
template <typename T>
void* AsRecord(Component& component) {
  return static_cast<T*>(&component);
}
template <typename T>
const void* AsConstRecord(const Component& component) {
  return static_cast<const T*>(&component);
}
}  // namespace detail

/// The registry entry for T, without fields; Reflect.h's RegisterComponent adds them.
template <typename T>
ComponentType MakeComponentType(const TypeInfo* fields) {
  static_assert(std::is_base_of_v<Component, T> && !std::is_abstract_v<T>, "only concrete components register");
  ComponentType type;
  type.name = T::StaticTypeName();
  type.fields = fields;
  type.attach = &detail::AttachNew<T>;
  type.record = &detail::AsRecord<T>;
  type.constRecord = &detail::AsConstRecord<T>;
  type.type = &typeid(T);
  return type;
}

}  // namespace pigmenta

#define PG_DETAIL_CAT2(a, b) a##b
#define PG_DETAIL_CAT(a, b) PG_DETAIL_CAT2(a, b)

/// Registers component `Type` (at namespace scope) for a type that reflects no fields:
/// templates can create it, and copies of a live one start from its defaults.
#define PG_REGISTER_COMPONENT(Type)                                                        \
  [[maybe_unused]] constexpr bool PgFieldless(const Type*) { return true; }                \
  namespace {                                                                              \
  [[maybe_unused]] const bool PG_DETAIL_CAT(pgComponentRegistered, __COUNTER__) =          \
      ::pigmenta::ComponentRegistry::Add(::pigmenta::MakeComponentType<Type>(nullptr));    \
  }
