#pragma once
// Object: the base of everything a checked weak reference can point at (GameObject,
// Component). Each live Object owns a slot in a registry; a handle names the slot and
// its generation, so a handle to a destroyed object is detected instead of dangling.

#include <cstdint>

namespace pigmenta {

/// Names one Object for as long as it lives. Index 0 is never used, so a default handle
/// is the empty handle.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
  bool IsEmpty() const { return index == 0; }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectHandle Handle() const { return handle_; }

 protected:
  Object();

 private:
  ObjectHandle handle_;
};

/// The slot table behind ObjectHandle. Process-wide, main thread only.
namespace ObjectRegistry {
/// True while the object that received `handle` has not been deleted.
bool IsAlive(ObjectHandle handle);
/// Number of live objects (for leak checks in tests).
uint32_t LiveCount();
}  // namespace ObjectRegistry

}  // namespace pigmenta
