#include "services/GOPool.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// A reused or returned shell must not fly on with its old speed once it is enabled again.
void StopBodies(GameObject& object) {
  if (auto* body = object.GetComponent<Rigidbody2D>()) {
    body->SetVelocity(Vec2(0.0f));
    body->SetAngularVelocity(0.0f);
  }
  for (Transform* child : object.GetTransform().Children()) StopBodies(child->GetGameObject());
}

}  // namespace

GOPool::GOPool(std::string tag, const Template* source, TemplateLookup lookup, int32_t size, ResizePolicy resize,
               Transform* parent)
    : tag_(std::move(tag)), template_(source), lookup_(std::move(lookup)), parent_(parent), resize_(resize) {
  PG_ASSERT(parent != nullptr);
  if (size <= 0 || !template_ || tag_.empty() || !parent_) return;
  built_ = true;
  queue_.resize(static_cast<size_t>(size));
  objectsInUse_.resize(static_cast<size_t>(size));
  for (int32_t slot = 0; slot < size; ++slot) InitNewObject(slot);
}

GameObject* GOPool::Get(Vec3 position, Quat rotation) {
  if (!built_) return nullptr;
  if (!HasAvailableObjects()) {
    switch (resize_) {
      case ResizePolicy::REUSE:
        ReuseTheOldestObject();
        break;
      case ResizePolicy::GROW: {
        // A template that fails must not lengthen the array on every request.
        const int32_t slot = InUseLength();
        if (InitNewObject(slot)) ResizeObjectsInGameArray(slot + 1);
        break;
      }
      case ResizePolicy::LIMIT:
        break;
    }
  }
  PoolObject* mark = GetAvailableObject();
  if (!mark) return nullptr;
  const int32_t slot = mark->PoolID;
  if (slot < 0 || slot >= InUseLength()) {
    LogError("ObjectsInUse Capacity is nit proper! PoolID: {0} Capacity: {1}", slot, InUseLength());
    Enqueue(*mark);
    return nullptr;
  }
  GameObject& object = mark->GetGameObject();
  Transform& transform = object.GetTransform();
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  StopBodies(object);
  // In use before its enable hooks run, so a hook that returns the object at once works.
  objectsInUse_[static_cast<size_t>(slot)] = mark;
  object.SetActive(true);
  return &object;
}

void GOPool::SetActive(PoolObject* object, bool active) {
  if (!object) return;
  if (PoolObject* inUse = InUse(object->PoolID)) inUse->GetGameObject().SetActive(active);
}

void GOPool::SetBack(PoolObject* object) {
  if (!object) return;
  // A mark whose slot holds another object is not in use here: leave both alone.
  const int32_t slot = object->PoolID;
  if (slot >= 0 && slot < InUseLength() && InUse(slot) && InUse(slot) != object) return;
  PoolObject* removed = RemoveObjectFromUse(slot);
  if (!removed) return;
  GameObject& gameObject = removed->GetGameObject();
  // An object the engine is destroying (a scene unload) is not worth keeping.
  if (gameObject.IsDestroyQueued() || parent_->GetGameObject().IsDestroyQueued()) return;
  gameObject.GetTransform().SetParent(parent_, true);
  gameObject.SetActive(false);
  Enqueue(*removed);
}

bool GOPool::HasAvailableObjects() {
  // Something outside the pool may have destroyed a waiting object: drop it here.
  while (queueCount_ > 0 && !queue_[queueHead_]) {
    LogWarning("{0} pool: an object destroyed outside the pool left it", tag_);
    queueHead_ = (queueHead_ + 1) % queue_.size();
    --queueCount_;
  }
  return queueCount_ > 0;
}

void GOPool::ResizeObjectsInGameArray(int32_t newSize) {
  if (InUseLength() >= newSize) {
    LogError("Unable to shrink Array! You may implement it if you want!");
    return;
  }
  objectsInUse_.resize(static_cast<size_t>(newSize));
}

PoolObject* GOPool::InUse(int32_t slot) const {
  if (slot < 0 || slot >= InUseLength()) return nullptr;
  return objectsInUse_[static_cast<size_t>(slot)].Get();
}

PoolObject* GOPool::GetAvailableObject() {
  if (!HasAvailableObjects()) return nullptr;
  Ref<PoolObject>& head = queue_[queueHead_];
  PoolObject* mark = head.Get();
  head.Reset();
  queueHead_ = (queueHead_ + 1) % queue_.size();
  --queueCount_;
  return mark;
}

bool GOPool::InitNewObject(int32_t poolID) {
  World& world = parent_->GetGameObject().GetWorld();
  GameObject* object = template_->Instantiate(world, nullptr, std::nullopt, std::nullopt, lookup_);
  if (!object) {
    LogError("Error while adding objects to the pool!");
    return false;
  }
  auto* mark = object->GetComponent<PoolObject>();
  if (!mark) {
    world.DestroyImmediate(object);  // a stray copy would stay in the scene for good
    return false;
  }
  mark->PoolTag = tag_;
  mark->PoolID = poolID;
  object->GetTransform().SetParent(parent_, true);
  object->SetActive(false);
  Enqueue(*mark);
  return true;
}

void GOPool::ReuseTheOldestObject() {
  // Despite the name: the most recently enabled object; a strict comparison keeps the
  // lowest slot on ties and never picks one enabled at time 0.
  float best = 0.0f;
  int32_t picked = -1;
  for (int32_t slot = 0; slot < InUseLength(); ++slot) {
    const PoolObject* object = InUse(slot);
    if (object && object->ActivationTime > best) {
      best = object->ActivationTime;
      picked = slot;
    }
  }
  ForceRemoveObjectFromUse(picked);
}

PoolObject* GOPool::RemoveObjectFromUse(int32_t poolID) {
  if (poolID < 0 || poolID >= InUseLength()) {
    LogError("ObjectsInUse Capacity is nit proper! PoolID: {0} Capacity: {1}", poolID, InUseLength());
    return nullptr;
  }
  Ref<PoolObject>& entry = objectsInUse_[static_cast<size_t>(poolID)];
  PoolObject* object = entry.Get();
  entry.Reset();
  return object;
}

void GOPool::ForceRemoveObjectFromUse(int32_t index) {
  PoolObject* object = InUse(index);
  if (!object) {
    LogError("RemoveObjectFromUse:( {0} {1}", tag_, index);
    return;
  }
  objectsInUse_[static_cast<size_t>(index)].Reset();
  object->GetGameObject().SetActive(false);
  Enqueue(*object);
}

void GOPool::Enqueue(PoolObject& object) {
  if (queueCount_ == queue_.size()) {
    // Only a GROW pool gets here, once per new object: unroll the ring into a larger one.
    std::vector<Ref<PoolObject>> larger(queue_.size() < 4 ? 4 : queue_.size() * 2);
    for (size_t i = 0; i < queueCount_; ++i) larger[i] = queue_[(queueHead_ + i) % queue_.size()];
    queue_ = std::move(larger);
    queueHead_ = 0;
  }
  queue_[(queueHead_ + queueCount_) % queue_.size()] = Ref<PoolObject>(&object);
  ++queueCount_;
}

}  // namespace pigmenta
