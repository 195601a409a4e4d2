#pragma once
// ServiceRegistry: the engine and platform services of one World that are not driven by the
// frame (the preferences store, the app folders, the platform adapters), found by type.
// The app registers them at start-up; components ask `GetWorld().Services().Get<T>()`.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace pigmenta {

class ServiceRegistry {
 public:
  /// Registers (or replaces) the service of type T, owned by the registry.
  template <typename T>
  T& Add(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[std::type_index(typeid(T))] = Holder{std::shared_ptr<void>(std::move(service)), &ref};
    return ref;
  }
  /// Registers a service owned elsewhere; it must outlive the registry's use of it.
  template <typename T>
  void AddBorrowed(T& service) {
    services_[std::type_index(typeid(T))] = Holder{nullptr, &service};
  }
  /// The service of type T, or nullptr when none was registered.
  template <typename T>
  T* Get() const {
    const auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.raw);
  }
  template <typename T>
  void Remove() {
    services_.erase(std::type_index(typeid(T)));
  }

 private:
  struct Holder {
    std::shared_ptr<void> owned;
    void* raw = nullptr;
  };
  std::unordered_map<std::type_index, Holder> services_;
};

}  // namespace pigmenta
