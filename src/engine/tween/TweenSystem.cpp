/*
 * Keeps tweens in reusable slots and moves them forward once per frame. Creation takes a slot,
 * lists it as a root and files it by owner; Advance then lets new roots replace older ones, steps
 * those made in earlier frames and calls Flush. Killing only marks a root, because callbacks can
 * kill or create tweens while the lists are being walked; Flush is the one place that takes roots
 * off the list and frees their slots. The owner index holds root slots, so a sequence is found
 * through its children's owners too.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/internal/TweenRecord.h"

namespace pigmenta {
namespace {

template <typename Visit>
void ForEachRecord(TweenRecord& record, const Visit& visit) {
  visit(record);
  for (SequenceItem& item : record.items) {
    if (item.child) ForEachRecord(*item.child, visit);
  }
}

bool Touches(TweenRecord& root, ObjectHandle target) {
  bool found = false;
  ForEachRecord(root, [&](const TweenRecord& r) { found = found || r.target.Handle() == target; });
  return found;
}

// Silenced records no longer count as writers, so a sequence is not replaced because of a child
// that has gone quiet.
bool Writes(TweenRecord& root, ObjectHandle target, TweenProperty property) {
  bool found = false;
  ForEachRecord(root, [&](const TweenRecord& r) {
    found = found || (!r.silenced && r.target.Handle() == target && r.property.Overlaps(property));
  });
  return found;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) { slots_.push_back(std::make_unique<TweenRecord>()); }

// Defined here because the header only forward-declares TweenRecord, and unique_ptr needs the full
// type to delete it.
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Of(World& world) {
  auto* system = world.GetSystem<TweenSystem>();
  if (!system) LogError("Tweens need a TweenSystem in the World; the tween is not made");
  return system;
}

void TweenSystem::OnAfterRoutines(World& world) { Advance(world.Time().deltaTime, world.Time().frameCount); }

void TweenSystem::OnObjectDeactivated(GameObject& object) { EndTweensOn(object.Handle()); }

void TweenSystem::OnObjectDeleting(GameObject& object) { EndTweensOn(object.Handle()); }

TweenRecord& TweenSystem::Allocate(Object& target, GameObject& owner) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    // Records live behind unique_ptr, so references and child pointers to them stay valid when
    // this vector grows.
    slots_.push_back(std::make_unique<TweenRecord>());
    slots_.back()->slot = slot;
  }
  TweenRecord& record = *slots_[slot];
  record.live = true;
  record.serial = nextSerial_++;
  record.createdFrame = world_.Time().frameCount;
  record.target = Ref<Object>(&target);
  record.owner = Ref<GameObject>(&owner);
  roots_.push_back(slot);
  Index(record);
  return record;
}

TweenId TweenSystem::CreateTween(Object& target, GameObject& owner, TweenProperty property,
                                 std::unique_ptr<TweenDriver> driver, float duration) {
  TweenRecord& record = Allocate(target, owner);
  record.property = property;
  record.driver = std::move(driver);
  if (!(duration >= 0.0f) || !std::isfinite(duration)) {
    LogWarning("{0}: a tween cannot last {1} s; it ends at once", owner.Name(), duration);
    duration = 0.0f;
  }
  record.duration = duration;
  return {record.slot, record.generation};
}

TweenId TweenSystem::CreateSequence(Object& target, GameObject& owner) {
  TweenRecord& record = Allocate(target, owner);
  record.isSequence = true;
  return {record.slot, record.generation};
}

TweenRecord* TweenSystem::Find(TweenId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  TweenRecord* record = slots_[id.index].get();
  if (!record->live || record->generation != id.generation || record->Dead()) return nullptr;
  // A destroyed target component is only noticed at the next update; it reads as ended now.
  if (!record->target.Get()) return nullptr;
  return record;
}

bool TweenSystem::IsActive(TweenId id) const { return Find(id) != nullptr; }

bool TweenSystem::IsTweening(ObjectHandle target, ObjectHandle owner) const {
  auto it = byOwner_.find(owner.index);
  if (it == byOwner_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](uint32_t slot) {
    TweenRecord& root = *slots_[slot];
    return !root.killed && Touches(root, target);
  });
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(roots_.begin(), roots_.end(), [&](uint32_t slot) {
    // Tweens added to a sequence, and killed ones, stay in roots_ until the next Flush, so both
    // are left out here.
    const TweenRecord& root = *slots_[slot];
    return !root.killed && !root.parent;
  }));
}

double TweenSystem::Duration(TweenId id, bool includeLoops) const {
  const TweenRecord* record = Find(id);
  if (!record) return 0.0;
  return includeLoops ? record->Span() : record->PassLength();
}

void TweenSystem::MarkKilled(TweenRecord& root) {
  root.killed = true;
  flushNeeded_ = true;
}

void TweenSystem::Kill(TweenId id, bool complete) {
  TweenRecord* record = Find(id);
  if (!record) return;
  if (record->parent) {
    LogWarning("A tween inside a sequence ends with its sequence; kill the sequence instead");
    return;
  }
  if (complete && record->TargetAlive()) record->CompleteNow();
  MarkKilled(*record);
}

int TweenSystem::KillTweensOf(ObjectHandle target, ObjectHandle owner, bool complete) {
  auto it = byOwner_.find(owner.index);
  if (it == byOwner_.end()) return 0;
  std::vector<TweenId> doomed;
  for (uint32_t slot : it->second) {
    TweenRecord& root = *slots_[slot];
    if (!root.killed && Touches(root, target)) doomed.push_back({slot, root.generation});
  }
  // Completing runs callbacks, which may start or kill tweens: go by id, not by bucket.
  int killed = 0;
  for (TweenId id : doomed) {
    // A callback run for an earlier id may have ended this one; it is then not counted.
    if (!Find(id)) continue;
    Kill(id, complete);
    ++killed;
  }
  return killed;
}

// Roots that follow the object are killed; where only some children do, those are silenced and the
// sequence plays on. The full handle is compared because buckets are keyed by index alone.
void TweenSystem::EndTweensOn(ObjectHandle object) {
  auto it = byOwner_.find(object.index);
  if (it == byOwner_.end()) return;
  for (uint32_t slot : it->second) {
    TweenRecord& root = *slots_[slot];
    if (root.killed) continue;
    if (root.owner.Handle() == object) {
      MarkKilled(root);
      continue;
    }
    ForEachRecord(root, [&](TweenRecord& r) {
      if (r.owner.Handle() == object) r.silenced = true;
    });
  }
}

// Older roots that write the same property give way to this one. If serials 5 and 9 are both new
// on one property, 5 skips 9 and 9 then kills 5, so the newest wins. An older sequence is killed
// whole even if just one child overlaps.
void TweenSystem::Claim(TweenRecord& root) {
  root.claimed = true;
  ForEachRecord(root, [&](TweenRecord& r) {
    if (r.property.group == 0) return;
    auto it = byOwner_.find(r.owner.Handle().index);
    if (it == byOwner_.end()) return;
    for (uint32_t slot : it->second) {
      TweenRecord& other = *slots_[slot];
      if (&other == &root || other.killed || other.serial > root.serial) continue;
      if (Writes(other, r.target.Handle(), r.property)) MarkKilled(other);
    }
  });
}

void TweenSystem::Advance(double seconds, int64_t frame) {
  if (roots_.empty()) return;
  // Claims finish before anything moves, so a replaced tween does not write once more in this
  // frame.
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenRecord& root = *slots_[roots_[i]];
    if (!root.claimed && !root.killed && !root.parent) Claim(root);
  }
  // Tweens made by callbacks during this pass wait for the next frame.
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& root = *slots_[roots_[i]];
    if (root.killed || root.parent || root.createdFrame >= frame) continue;
    if (!root.TargetAlive()) {
      MarkKilled(root);
      continue;
    }
    // A position of 0.95 with a step of 0.1 stops at a span of 1. Callbacks run in here may kill
    // the root, hence the check that follows.
    root.GoTo(std::min(root.position + seconds, root.Span()));
    if (!root.killed && root.completed && !root.IsEndless()) MarkKilled(root);
  }
  Flush();
}

void TweenSystem::Index(TweenRecord& root) {
  ForEachRecord(root, [&](const TweenRecord& r) {
    std::vector<uint32_t>& bucket = byOwner_[r.owner.Handle().index];
    // Two children with the same owner must not file the slot twice, or Claim and the kill calls
    // would visit the root twice.
    if (std::find(bucket.begin(), bucket.end(), root.slot) == bucket.end()) bucket.push_back(root.slot);
  });
}

void TweenSystem::Unindex(TweenRecord& root) {
  ForEachRecord(root, [&](const TweenRecord& r) {
    auto it = byOwner_.find(r.owner.Handle().index);
    // An earlier record with the same owner may have removed the bucket already.
    if (it == byOwner_.end()) return;
    std::erase(it->second, root.slot);
    if (it->second.empty()) byOwner_.erase(it);
  });
}

void TweenSystem::Free(TweenRecord& record) {
  for (SequenceItem& item : record.items) {
    if (item.child) Free(*item.child);
  }
  // The slot number has to survive Reset, as it is read right after to make the slot reusable.
  record.Reset();
  freeSlots_.push_back(record.slot);
}

void TweenSystem::Flush() {
  if (!flushNeeded_) return;
  flushNeeded_ = false;
  std::erase_if(roots_, [&](uint32_t slot) {
    TweenRecord& root = *slots_[slot];
    // A child is dropped from the list without being freed: Free reaches it later through its
    // sequence.
    if (root.parent) return true;  // moved into a sequence
    if (!root.killed) return false;
    // Unindex has to come before Free, since it walks the record's owners and children to find its
    // buckets.
    Unindex(root);
    Free(root);
    return true;
  });
}

}  // namespace pigmenta
