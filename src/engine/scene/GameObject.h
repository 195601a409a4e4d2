#pragma once
// GameObject: a named node of the scene tree with a tag, a layer, an active flag, a
// Transform and components. Objects are created and owned by a World; user code holds
// them through raw pointers within a frame or Ref<GameObject> across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace pigmenta {

class World;

inline constexpr std::string_view kUntagged = "Untagged";

class GameObject final : public Object {
 public:
  ~GameObject() override;

  /// Creates an object in the current World, as a root or under `parent`, active by default.
  static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0..31. Changing it refilters this object's colliders at once.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activation cascades to the subtree (see World.h for the hook order).
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  World& GetWorld() const { return *world_; }

  /// True once Destroy was requested (the object still reads as present until frame end).
  bool IsDestroyQueued() const { return destroyQueued_; }
  /// Keeps this root object alive across scene loads.
  void DontDestroyOnLoad();
  bool SurvivesSceneLoad() const { return survivesLoad_; }
  /// "Parent/Child/Name" from the root.
  std::string Path() const;

  template <typename T>
  T* AddComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    Attach(std::move(component), CallbackMaskOf<T>());
    return raw;
  }

  /// `component` as a T, or nullptr. A final T with its own tag can only be the component's
  /// own class, so comparing tags stands in for dynamic_cast's walk of the type tree (UI
  /// frames and picture loads ask this of every component, many times over).
  template <typename T>
  static T* As(Component* component) {
    if constexpr (HasOwnTag<T>()) {
      return component->TypeTag() == T::StaticTypeTag() ? static_cast<T*>(component) : nullptr;
    } else if constexpr (std::is_base_of_v<Component, T> && requires { static_cast<T*>(component); }) {
      return IsA<T>(*component) ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = As<T>(component.get()); typed && !component->destroyed_) return typed;
    }
    return nullptr;
  }

  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (auto* typed = As<T>(component.get()); typed && !component->destroyed_) out.push_back(typed);
    }
  }

  /// Depth first, this object first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : transform_.Children()) {
      if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const Transform* child : transform_.Children()) {
      child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }
  }

  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      if (T* found = t->GetGameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  /// A component by its type name ("Rigidbody2D"); nullptr when absent.
  Component* GetComponentByName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Attaches a component made elsewhere (the template loader's factories use this).
  void Attach(std::unique_ptr<Component> component, uint8_t callbackMask);
  /// True when a component attached to this object (now or before) overrides the hook of
  /// `callback`: physics skips the objects none of whose components hears its reports.
  bool AnyOverrides(Component::Callback callback) const { return (callbacks_ & callback) != 0; }

  /// Whether `component` is a T (a class other components derive from, such as a layout
  /// group): the answer depends on the component's class alone, so each thread keeps the
  /// last few answers by class, and dynamic_cast walks the type tree once per class.
  template <typename T>
  static bool IsA(const Component& component) {
    struct Answer {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    thread_local Answer answers[8];
    const std::type_info* type = &typeid(component);
    Answer& answer = answers[(reinterpret_cast<uintptr_t>(type) >> 4) % 8];
    if (answer.type != type) answer = {type, dynamic_cast<const T*>(&component) != nullptr};
    return answer.is;
  }

  /// True when T is a final component class that declares its own PG_COMPONENT (not one it
  /// inherited, whose tag would name the base).
  template <typename T>
  static constexpr bool HasOwnTag() {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T> && requires { typename T::TaggedClass; }) {
      return std::is_same_v<typename T::TaggedClass, T>;
    } else {
      return false;
    }
  }

  // Called by Transform on hierarchy changes; not for other callers.
  void OnParentChanged();
  void OnRootChanged(bool isRoot);
  int RootIndex() const;
  void SetRootIndex(int index);

 private:
  friend class World;
  GameObject(World& world, std::string name);

  World* world_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  bool survivesLoad_ = false;
  // Under construction objects (a template being filled in) run no hooks until built.
  bool underConstruction_ = false;
  uint8_t callbacks_ = 0;  // every bit any component ever attached here had
  size_t worldIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace pigmenta
