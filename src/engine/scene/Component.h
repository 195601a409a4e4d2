#pragma once
// Component: the base of every behaviour. The hooks below are called by the World in the
// order written down in World.h; a component overrides only the ones it needs (the World
// keeps per-hook lists, so an object without Update costs nothing per frame).

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace pigmenta {

class GameObject;
class Transform;
class World;
struct TriggerReport;
struct CollisionReport;

/// A component class's identity: one per class that declares PG_COMPONENT, so two components
/// are of the same class exactly when their tags are at the same address. Comparing it is one
/// pointer comparison, where typeid compares the classes' mangled names.
struct ComponentTypeTag {
  std::string_view name;
};

/// Declares a component type's name (the name templates, dumps and lookups use) and its tag.
#define PG_COMPONENT(Class)                                                               \
 public:                                                                                  \
  using TaggedClass [[maybe_unused]] = Class;                                             \
  static constexpr std::string_view StaticTypeName() { return #Class; }                   \
  std::string_view TypeName() const override { return #Class; }                           \
  static const ::pigmenta::ComponentTypeTag* StaticTypeTag() {                            \
    static constexpr ::pigmenta::ComponentTypeTag tag{#Class};                            \
    return &tag;                                                                          \
  }                                                                                       \
  const ::pigmenta::ComponentTypeTag* ClassTypeTag() const override { return StaticTypeTag(); }

class Component : public Object {
 public:
  ~Component() override;

  virtual std::string_view TypeName() const = 0;
  /// The tag of this component's own class (kept from when it was attached: no virtual call).
  const ComponentTypeTag* TypeTag() const { return typeTag_ ? typeTag_ : ClassTypeTag(); }

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  /// Shorthand for GetGameObject().GetComponent<T>() (defined in GameObject.h).
  template <typename T>
  T* GetComponent() const;

  bool Enabled() const { return enabled_; }
  /// Enabling runs OnEnable (and later Start) when the object is active; disabling runs
  /// OnDisable and stops this component's routines.
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy, and not yet destroyed.
  bool IsActiveAndEnabled() const { return enabledActive_; }
  bool HasStarted() const { return started_; }
  /// True once destroyed (its object may still hold it until the end of the frame).
  bool IsDestroyed() const { return destroyed_; }

  // Lifecycle hooks (see World.h for their order).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(const TriggerReport& /*report*/) {}
  virtual void OnCollisionEnter2D(const CollisionReport& /*report*/) {}
  /// `paused` is true when the app goes to the background. Runs synchronously.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Timed routines owned by this component; they stop when it is disabled, its object is
  // deactivated, or it is destroyed. Starting runs the body up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  /// Calls `action` after `seconds` of game time, unless this component stops first.
  RoutineHandle Invoke(std::function<void()> action, float seconds);

  /// Callback bits the World uses to keep its per-hook lists, and physics to skip the
  /// components that ignore its reports; set when attached. kTriggerContacts: the trigger
  /// handler reads the report's contact points.
  enum Callback : uint8_t {
    kUpdate = 1,
    kLateUpdate = 2,
    kFixedUpdate = 4,
    kTriggerEnter2D = 8,
    kCollisionEnter2D = 16,
    kTriggerContacts = 32,
  };
  /// A type whose trigger handler never reads TriggerReport::contact declares this false,
  /// so physics need not work out where the pair touches (a blast meets hundreds of pieces).
  static constexpr bool kReadsTriggerContacts = true;
  /// True when this component's type overrides the hook of `callback`.
  bool Overrides(Callback callback) const { return (callbacks_ & callback) != 0; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;

  virtual const ComponentTypeTag* ClassTypeTag() const = 0;

  GameObject* gameObject_ = nullptr;
  const ComponentTypeTag* typeTag_ = nullptr;  // set as it is attached
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledActive_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  // Set by its first routine: a component that never ran one (a piece switched off by a
  // hit) has nothing in the scheduler to look for.
  bool ranRoutines_ = false;
  // Positions in the World's hook lists (-1 when absent).
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
  int fixedUpdateSlot_ = -1;
};

/// Which of the per-frame and report hooks type T overrides, found at compile time.
template <typename T>
constexpr uint8_t CallbackMaskOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= Component::kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(const TriggerReport&)>) {
    mask |= Component::kTriggerEnter2D;
    if constexpr (T::kReadsTriggerContacts) mask |= Component::kTriggerContacts;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(const CollisionReport&)>) {
    mask |= Component::kCollisionEnter2D;
  }
  return mask;
}

}  // namespace pigmenta
