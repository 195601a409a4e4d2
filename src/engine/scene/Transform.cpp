/*
 * Stores each pose relative to its parent and works out world values on demand. Pose setters end
 * in MarkChanged, which flags the whole subtree dirty and gives it one new stamp; LocalToWorld
 * later rebuilds a flagged matrix, climbing to the parent for its part. Reparenting goes through
 * Detach and AttachTo, which edit either a parent's child list or, through the owner, the world's
 * roots. Stamps come from one process-wide counter, and watched transforms copy theirs into a
 * shared table; neither is locked.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {
// Starts equal to a new transform's changeStamp_, so the first change hands out 2 and compares
// greater than an untouched transform's stamp.
uint64_t latestStamp = 1;
uint64_t NextStamp() { return ++latestStamp; }

// Freed cells are recycled through freeCells and stamps never shrinks, so a cell number stays a
// valid index once handed out.
struct WatchTable {
  std::vector<uint64_t> stamps;  // by cell
  std::vector<uint32_t> freeCells;
};
// Never destroyed: transforms of worlds that live until exit give their cells back after
// every other static is gone.
WatchTable& Watched() {
  static WatchTable* table = new WatchTable();
  return *table;
}
}  // namespace

uint64_t Transform::LatestChangeStamp() { return latestStamp; }

Transform::~Transform() {
  if (watchers_ > 0) {
    // However many watchers are left, the count is forced to 1 so that one RemoveWatcher call
    // gives the cell back exactly once.
    watchers_ = 1;
    RemoveWatcher();
  }
}

uint32_t Transform::AddWatcher() {
  if (watchers_++ > 0) return watchCell_;
  WatchTable& table = Watched();
  if (table.freeCells.empty()) {
    watchCell_ = static_cast<uint32_t>(table.stamps.size());
    table.stamps.push_back(changeStamp_);
  } else {
    watchCell_ = table.freeCells.back();
    table.freeCells.pop_back();
    // A recycled cell still holds its former owner's stamp, so it must be overwritten before
    // anyone compares it.
    table.stamps[watchCell_] = changeStamp_;
  }
  return watchCell_;
}

void Transform::RemoveWatcher() {
  PG_ASSERT(watchers_ > 0);
  if (watchers_ == 0 || --watchers_ > 0) return;
  Watched().freeCells.push_back(watchCell_);
}

const uint64_t* Transform::WatchedStamps() { return Watched().stamps.data(); }

// Walks into children that are already dirty too: each change must raise their stamps, and
// stopping early would hide it from whoever compares them.
void Transform::MarkChanged() {
  const uint64_t stamp = NextStamp();
  worldDirty_ = true;
  changeStamp_ = stamp;
  if (watchers_ > 0) Watched().stamps[watchCell_] = stamp;
  if (children_.empty()) return;  // the common case (a piece, a shell): no walk, no allocation
  // Iterative walk: deep hierarchies must not recurse without bound.
  std::vector<Transform*> stack{this};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->worldDirty_ = true;
    t->changeStamp_ = stamp;
    if (t->watchers_ > 0) Watched().stamps[t->watchCell_] = stamp;
    for (Transform* child : t->children_) stack.push_back(child);
  }
}

void Transform::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  MarkChanged();
}

void Transform::SetLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkChanged();
}

void Transform::SetLocal(Vec3 position, Quat rotation, Vec3 scale) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  localScale_ = scale;
  MarkChanged();
}

// A clean flag means no ancestor changed since the matrix was built, because MarkChanged dirties
// whole subtrees. Scale applies first, then rotation, then translation: with position (5,0,0), no
// rotation and scale 2, the local point (1,0,0) lands on (7,0,0).
const Mat4& Transform::LocalToWorld() const {
  if (worldDirty_) {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    worldMatrix_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return worldMatrix_;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

// Solves parent * local = rotation for local; the inverse belongs on the left because quaternion
// products do not commute.
void Transform::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

Vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // A zero scale has no inverse; fall back to the origin rather than feed NaN onwards.
  const Vec3 scale = LossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return Vec3(0.0f);
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(Vec3 local) const { return Rotation() * local; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    LogError("{0} cannot become a child of its own descendant", owner_->Name());
    return;
  }
  // The world pose has to be read before Detach, which clears parent_ and with it the chain these
  // values come from.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  Detach();
  AttachTo(parent, -1);
  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->InverseTransformPoint(worldPosition);
      localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
      const Vec3 parentScale = parent->LossyScale();
      // A world scale of 6 under a parent scale of 2 gives 3; an axis on which the parent's scale
      // is 0 gets 0 instead of a division by zero.
      localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                         parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                         parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local pose is kept, since another parent means another world pose. The
  // owner is told afterwards, so world values read from then on are rebuilt.
  MarkChanged();
  owner_->OnParentChanged();
}

void Transform::Detach() {
  if (!parent_) {
    owner_->OnRootChanged(false);
    return;
  }
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

// A negative or too large index appends. The transform must be detached first, as nothing here
// takes it out of its former list.
void Transform::AttachTo(Transform* parent, int index) {
  parent_ = parent;
  if (!parent) {
    owner_->OnRootChanged(true);
    return;
  }
  auto& siblings = parent->children_;
  if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    LogError("{0} has no child {1}", owner_->Name(), index);
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    owner_->SetRootIndex(index);
    return;
  }
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts positions after removal: moving A to 2 in [A, B, C] leaves [B, C], then
  // inserts at 2 for [B, C, A]. Clamping to the shortened list is also what lets SetAsLastSibling
  // pass a huge number.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Each path part is matched against direct children only, and the first child with that name is
// taken. "a/b" finds child a, then looks for b among its children. An empty path returns this
// transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->owner_->Name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform is not its own child, which is why SetParent tests for itself separately.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace pigmenta
