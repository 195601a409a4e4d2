#pragma once
// Field traits of references: Ref<GameObject> and Ref<SomeComponent>.
//
// In a template a reference is {"ref": ID}, ID naming an object or component of the same
// template, or a path or a name that leads to an object of the instance, nested
// templates' objects included (engine/template/ReferenceForm.h); null is an empty reference. A component-typed field given an object's ID
// takes that object's first component of the field's type; a GameObject field given a
// component's ID takes the component's object. The template resolves the IDs once all
// its objects exist (ReadContext's ReferenceResolver); outside a template a reference
// cannot be read. References are written through the WriteContext (paths in dumps,
// IDs in captures).

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

/// True for what means to be a reference ({"ref": ...}, {"path": ...}, {"name": ...},
/// {"external": ...}); the template checks the form itself.
inline bool IsReferenceValue(const Json& value) {
  return value.is_object() &&
         (value.contains("ref") || value.contains("path") || value.contains("name") || value.contains("external"));
}

template <typename T>
  requires(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>)
struct FieldTraits<Ref<T>> {
  static bool Read(const Json& value, Ref<T>& out, ReadContext& context) {
    if (value.is_null()) {
      out.Reset();
      return true;
    }
    if (!IsReferenceValue(value)) {
      context.Mismatch("a reference {\"ref\": ID} or null", value);
      return false;
    }
    ReferenceResolver* resolver = context.References();
    if (!resolver) {
      context.Warn("a reference can only be read inside a template; it stays as it was");
      return false;
    }
    return resolver->Resolve(value, &out, &Assign, TargetName(), context);
  }
  static Json Write(const Ref<T>& value, WriteContext& context) { return context.Reference(value.Get()); }
  static Object* Target(const Ref<T>& value) { return value.Get(); }
  static std::string Kind() { return "reference to " + std::string(TargetName()); }

  /// Stores `target` (an object or a component) as a T, if it is or holds one.
  static bool Assign(void* slot, Object* target) {
    auto& ref = *static_cast<Ref<T>*>(slot);
    if (!target) {
      ref.Reset();
      return true;
    }
    T* typed = Cast(target);
    ref = typed;
    return typed != nullptr;
  }

 private:
  static std::string_view TargetName() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return "GameObject";
    } else if constexpr (requires { T::StaticTypeName(); }) {
      return T::StaticTypeName();
    } else {
      return "Component";
    }
  }
  static T* Cast(Object* target) {
    if constexpr (std::is_same_v<T, GameObject>) {
      if (auto* object = dynamic_cast<GameObject*>(target)) return object;
      if (auto* component = dynamic_cast<Component*>(target)) return &component->GetGameObject();
      return nullptr;
    } else {
      if (auto* typed = dynamic_cast<T*>(target)) return typed;
      if (auto* object = dynamic_cast<GameObject*>(target)) return object->GetComponent<T>();
      return nullptr;
    }
  }
};

}  // namespace pigmenta
