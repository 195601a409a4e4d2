#pragma once
// GOPool: the live pool of one tag. It creates its objects from a template, keeps the
// inactive ones in a first-in first-out queue and the handed-out ones at their slot, and
// never destroys any of them.
//
// Invariant: each object is in exactly one place, the queue (inactive, under the pool's
// parent) or its slot of the in-use array (handed out, anywhere). Slots are numbered from
// 0 in order of creation and never change; the in-use array only grows.
//
// Hand-out and return allocate nothing once the pool has reached its size (the queue is a
// ring sized to the objects); only a GROW pool instantiates during play, one object per
// exhausted hand-out. Main thread only; not while a Box2D step runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/template/Template.h"
#include "services/Pool.h"
#include "services/PoolObject.h"

namespace pigmenta {

class GameObject;
class Transform;

class GOPool {
 public:
  using ResizePolicy = Pool::ResizePolicy;

  /// Creates `size` objects from `source` (nested templates from `lookup`) under
  /// `parent`, which must outlive the pool. With a size of 0 or less, no template or an
  /// empty tag the pool stays empty and hands out nothing. `source` must stay alive while
  /// the pool may create objects (a TemplateLibrary's templates do).
  GOPool(std::string tag, const Template* source, TemplateLookup lookup, int32_t size, ResizePolicy resize,
         Transform* parent);
  GOPool(const GOPool&) = delete;
  GOPool& operator=(const GOPool&) = delete;

  /// An object placed at `position` and `rotation` (world space), with every body below it
  /// stopped, then activated, so its enable hooks see the new place. When none is available
  /// the policy decides (LIMIT: nothing, REUSE: the most recently enabled object in use is
  /// taken back, GROW: one more object). nullptr when nothing can be handed out. The object
  /// keeps the parent it has.
  GameObject* Get(Vec3 position, Quat rotation);
  /// Shows or hides an object that is in use without returning it; anything else is ignored.
  void SetActive(PoolObject* object, bool active);
  /// Takes an object in use back: under the pool's parent (world pose kept), inactive, at
  /// the tail of the queue. An object that is not in use (already back, say) is left alone.
  void SetBack(PoolObject* object);
  /// True when the queue holds an object ready to hand out.
  bool HasAvailableObjects();
  /// Grows the in-use array to `newSize` slots. It never shrinks: a size at or below the
  /// current length logs an error and changes nothing.
  void ResizeObjectsInGameArray(int32_t newSize);

  const std::string& Tag() const { return tag_; }
  ResizePolicy Resize() const { return resize_; }
  /// Objects waiting in the queue (read for dumps and tests).
  size_t AvailableCount() const { return queueCount_; }
  /// Length of the in-use array: the number of slots.
  int32_t InUseLength() const { return static_cast<int32_t>(objectsInUse_.size()); }
  /// The object handed out at `slot`, or nullptr (also for a slot out of range).
  PoolObject* InUse(int32_t slot) const;

 private:
  PoolObject* GetAvailableObject();
  bool InitNewObject(int32_t poolID);
  void ReuseTheOldestObject();
  PoolObject* RemoveObjectFromUse(int32_t poolID);
  void ForceRemoveObjectFromUse(int32_t index);
  void Enqueue(PoolObject& object);

  std::string tag_;
  const Template* template_ = nullptr;
  TemplateLookup lookup_;
  Transform* parent_ = nullptr;
  ResizePolicy resize_ = ResizePolicy::LIMIT;
  bool built_ = false;
  // AvailableObjects: a ring of queueCount_ entries from queueHead_.
  std::vector<Ref<PoolObject>> queue_;
  size_t queueHead_ = 0;
  size_t queueCount_ = 0;
  std::vector<Ref<PoolObject>> objectsInUse_;
};

}  // namespace pigmenta
