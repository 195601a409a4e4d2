#pragma once
// Ref<T>: a checked weak reference to a GameObject or Component. It reads as empty once
// its target has been deleted, so "if it exists" tests are literal and a dangling pointer
// cannot be followed. Ownership lives only in the scene tree; a Ref never keeps anything
// alive. A target that is only marked for destruction (deferred until the end of the
// frame) still reads as present, as the engine rules say.

#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace pigmenta {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads naturally as nullptr
  Ref(T* target) : target_(target) {  // NOLINT: implicit, as a pointer would be
    if (target) handle_ = static_cast<const Object*>(target)->Handle();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  /// The target, or nullptr when it is gone.
  T* Get() const { return ObjectRegistry::IsAlive(handle_) ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* target = Get();
    PG_ASSERT(target != nullptr);
    return target;
  }
  T& operator*() const { return *operator->(); }

  ObjectHandle Handle() const { return handle_; }
  void Reset() { *this = Ref(); }

  /// Two Refs are equal when they name the same object (two empty Refs are equal too).
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  ObjectHandle handle_;
  T* target_ = nullptr;
};

}  // namespace pigmenta
