#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent, with
// the parent and the ordered children. World values are computed from the chain and
// cached; a change marks the subtree, so reading an idle object's world matrix is free.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace pigmenta {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner_; }

  // Local values, relative to the parent.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat rotation);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  /// Euler angles in degrees (see FromEulerDegrees for the order).
  Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }
  void SetLocal(Vec3 position, Quat rotation, Vec3 scale);

  // World values.
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(FromEulerDegrees(degrees)); }
  /// World scale as the product of the chain's scales (exact without skewing rotations).
  Vec3 LossyScale() const;

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 Right() const { return TransformDirection({1, 0, 0}); }
  Vec3 Up() const { return TransformDirection({0, 1, 0}); }
  Vec3 Forward() const { return TransformDirection({0, 0, 1}); }

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
  /// A parent inside this transform's own subtree is refused with an error line.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A descendant by name, or by path "a/b/c"; nullptr when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform* Root();

  /// Grows whenever this transform's world pose may have changed (its own or an ancestor's
  /// change). Physics compares it to know when a collider must follow.
  uint64_t ChangeStamp() const { return changeStamp_; }
  /// The newest stamp any transform has been given: while it stays the same, no transform
  /// anywhere changed, so a system following thousands of them can skip looking.
  static uint64_t LatestChangeStamp();

  /// A watched transform also writes its stamp into a cell of one table shared by all
  /// watched transforms, so a system that follows thousands of them (physics, each piece of
  /// a picture) reads one dense array instead of each transform's memory. AddWatcher returns
  /// the transform's cell, the same for every watcher; the cell is freed when the last
  /// watcher goes (or the transform does). Main thread only.
  uint32_t AddWatcher();
  void RemoveWatcher();
  /// The table of watched stamps, by cell: `WatchedStamps()[cell] == ChangeStamp()` of the
  /// transform holding the cell. Valid until the next AddWatcher.
  static const uint64_t* WatchedStamps();

  /// Leaves the parent's children (or the world's roots) for good; the World calls this
  /// when deleting an object.
  void DetachForDeletion() { Detach(); }

 private:
  void MarkChanged();
  void AttachTo(Transform* parent, int index);
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 worldMatrix_{1.0f};
  mutable bool worldDirty_ = true;
  uint16_t watchers_ = 0;
  uint32_t watchCell_ = 0;  // meaningful while watchers_ > 0
  uint64_t changeStamp_ = 1;
};

}  // namespace pigmenta
