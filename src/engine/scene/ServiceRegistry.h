#pragma once
// ServiceRegistry: the services of one World that are not driven by the frame (the
// preferences store, the app folders, the platform adapters, the game's managers), found by
// type. The app and the game root register them at start-up; components ask
// `GetWorld().Services().Get<T>()`. A scene object registered borrowed (a manager component)
// reads as absent once it is deleted, so a lookup never follows a dangling pointer.

#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"

namespace pigmenta {

class ServiceRegistry {
 public:
  /// Registers (or replaces) the service of type T, owned by the registry.
  template <typename T>
  T& Add(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[std::type_index(typeid(T))] = Holder{std::shared_ptr<void>(std::move(service)), &ref, {}, false, {}};
    return ref;
  }
  /// Registers a service owned elsewhere. A scene object is followed by its handle; any
  /// other service must outlive the registry's use of it.
  template <typename T>
  void AddBorrowed(T& service) {
    Holder holder{nullptr, &service, {}, false, {}};
    if constexpr (std::is_base_of_v<Object, T>) {
      holder.object = static_cast<const Object&>(service).Handle();
      holder.followed = true;
    }
    services_[std::type_index(typeid(T))] = std::move(holder);
  }
  /// Registers a service found anew on every lookup: `resolve` answers what T is now (a
  /// field of its owner that is wired or replaced later), or nullptr while there is none.
  template <typename T>
  void AddResolver(std::function<T*()> resolve) {
    Holder holder{nullptr, nullptr, {}, false, {}};
    holder.resolve = [resolve = std::move(resolve)]() -> void* { return resolve(); };
    services_[std::type_index(typeid(T))] = std::move(holder);
  }
  /// The service of type T, or nullptr when none was registered (or its object is gone).
  template <typename T>
  T* Get() const {
    const auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) return nullptr;
    if (it->second.resolve) return static_cast<T*>(it->second.resolve());
    if (it->second.followed && !ObjectRegistry::IsAlive(it->second.object)) return nullptr;
    return static_cast<T*>(it->second.raw);
  }
  template <typename T>
  void Remove() {
    services_.erase(std::type_index(typeid(T)));
  }
 private:
  struct Holder {
    std::shared_ptr<void> owned;
    void* raw = nullptr;
    ObjectHandle object;
    bool followed = false;
    std::function<void*()> resolve;
  };
  std::unordered_map<std::type_index, Holder> services_;
};

}  // namespace pigmenta
