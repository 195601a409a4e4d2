#pragma once
// AManager<T>: the single-instance component base of the game root and the object pool.
// The first T component created becomes the instance; a later one destroys its own scene
// object and leaves the first in place. `I` creates a bare instance on demand.

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

template <typename T>
class AManager : public Component {
 public:
  /// The instance; when there is none, a new scene object named after T gets one.
  static T* I() {
    if (T* live = instance_.Get()) return live;
    return Create();
  }
  static bool Exist() { return instance_.Get() != nullptr; }
  /// Destroys the instance's scene object (at once when `immediate`); the instance is none
  /// afterwards in any case.
  static void Destroy(bool immediate) {
    T* live = instance_.Get();
    instance_.Reset();
    if (!live) return;
    World& world = live->GetWorld();
    if (immediate) {
      world.DestroyImmediate(&live->GetGameObject());
    } else {
      world.Destroy(&live->GetGameObject());
    }
  }

  /// Nothing in the game calls it; kept as the base's public hook.
  virtual void StartUp() {}

  void Awake() override {
    if (Exist() && instance_.Get() != static_cast<T*>(this)) {
      GetWorld().Destroy(&GetGameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    if (!initialized_) InternalInit();
  }

  void OnDestroy() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

 protected:
  /// Whether the instance's scene object survives scene loads.
  virtual bool DontDOnLoad() const { return false; }
  /// One-time set-up of the instance.
  virtual void Init() {}

  static T* Create() {
    GameObject* object = World::Current().CreateObject(std::string(T::StaticTypeName()));
    return object->AddComponent<T>();
  }

 private:
  void InternalInit() {
    if (DontDOnLoad()) {
      if (GetTransform().Parent()) GetTransform().SetParent(nullptr);
      GetGameObject().DontDestroyOnLoad();
    }
    Init();
    initialized_ = true;
  }

  bool initialized_ = false;
  static inline Ref<T> instance_;
};

}  // namespace pigmenta
