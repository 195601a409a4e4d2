// Static triggers against each other. A static trigger that changed since the last step
// (enabled, moved, turned, resized, put on another layer) is tested against the static
// trigger index once, in that step; one that stays put is never looked at again. So that a
// pair is known whichever side changes next, its overlaps with other static triggers are
// kept on both sides of each pair (sorted ColliderIds), and a pair reports an enter only
// when it begins. Switching a collider off drops it from its partners' lists at once, so
// the lists never hold a stale stay and switching on again gives a new enter.

#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/ContactPoints.h"

namespace pigmenta {

using detail::ColliderId;
using detail::Placement;

namespace {
const b2Transform kIdentity{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
}

void PhysicsSystem::RequestTreeTest(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  if (record.treeTest) return;
  record.treeTest = true;
  treeTests_.push_back(slot);
}

void PhysicsSystem::TestChangedStaticTriggers() {
  lastTreeTests_ = 0;
  for (const uint32_t slot : treeTests_) {
    detail::ColliderRecord& record = colliders_[slot];
    record.treeTest = false;
    // Requests are made before the placement is known: moving colliders are skipped here.
    if (!record.collider || !states_[slot].on || record.placement != Placement::Tree) continue;
    TestStaticTrigger(slot);
    ++lastTreeTests_;
  }
  for (const uint32_t slot : treeTests_) states_[slot].tested = false;
  treeTests_.clear();
}

void PhysicsSystem::TestStaticTrigger(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  const detail::ColliderState& self = states_[slot];
  const uint32_t mask = layers_.Mask(self.layer) & treeLayerMask_;
  record.hits.clear();
  if (mask != 0) {
    // A partner tested earlier in this step has already settled its pair with this one.
    const auto accept = [&](uint32_t other) {
      const detail::ColliderState& state = states_[other];
      return other != slot && state.on && !state.tested && ((mask >> state.layer) & 1u) != 0;
    };
    const auto onHit = [&](uint32_t other) {
      record.hits.push_back(detail::MakeColliderId(other, states_[other].generation));
    };
    for (const uint32_t part : record.parts) triggers_.Query(AsShape(triggers_.ShapeOf(part)), kIdentity, accept, onHit);
    std::sort(record.hits.begin(), record.hits.end());
    record.hits.erase(std::unique(record.hits.begin(), record.hits.end()), record.hits.end());
  }

  // Walk the old and the new overlaps together (both sorted): new ones report and link,
  // lost ones unlink, the ones settled by partners tested this step stay as they are.
  const ColliderId selfId = detail::MakeColliderId(slot, self.generation);
  std::vector<ColliderId>& next = overlapScratch_;
  next.clear();
  auto old = record.overlaps.cbegin();
  auto hit = record.hits.cbegin();
  while (old != record.overlaps.cend() || hit != record.hits.cend()) {
    if (hit == record.hits.cend() || (old != record.overlaps.cend() && *old < *hit)) {
      if (states_[detail::SlotOf(*old)].tested) {
        next.push_back(*old);
      } else {
        UnlinkOverlap(detail::SlotOf(*old), selfId);
      }
      ++old;
    } else if (old == record.overlaps.cend() || *hit < *old) {
      QueueStaticPairEnter(slot, detail::SlotOf(*hit));
      LinkOverlap(detail::SlotOf(*hit), selfId);
      next.push_back(*hit);
      ++hit;
    } else {
      next.push_back(*hit);
      ++old;
      ++hit;
    }
  }
  record.overlaps.assign(next.begin(), next.end());  // each list keeps its own buffer: warm steps never allocate
  states_[slot].tested = true;
}

void PhysicsSystem::QueueStaticPairEnter(uint32_t slot, uint32_t otherSlot) {
  const TriggerAudience audience = AudienceOf(slot, otherSlot);
  if (audience == TriggerAudience::kNobody) return;
  const detail::ColliderRecord& changed = colliders_[slot];
  const detail::ColliderRecord& other = colliders_[otherSlot];
  detail::QueuedReport report;
  report.a = changed.collider;
  report.b = other.collider;
  report.trigger = true;
  if (audience == TriggerAudience::kPairOnly) {
    reports_.Push(report);
    return;
  }
  // The query found the pair by an exact test: with one part a side, there is nothing to
  // search for.
  if (changed.parts.size() == 1 && other.parts.size() == 1) {
    report.contact = detail::ComputeContactPoints(AsShape(triggers_.ShapeOf(changed.parts.front())), kIdentity,
                                                  AsShape(triggers_.ShapeOf(other.parts.front())), kIdentity);
    reports_.Push(report);
    return;
  }
  for (const uint32_t part : changed.parts) {
    const b2Shape& shape = AsShape(triggers_.ShapeOf(part));
    const auto overlapping = std::find_if(other.parts.begin(), other.parts.end(), [&](uint32_t otherPart) {
      return b2TestOverlap(&shape, 0, &AsShape(triggers_.ShapeOf(otherPart)), 0, kIdentity, kIdentity);
    });
    if (overlapping != other.parts.end()) {
      report.contact =
          detail::ComputeContactPoints(shape, kIdentity, AsShape(triggers_.ShapeOf(*overlapping)), kIdentity);
      break;
    }
  }
  reports_.Push(report);
}

void PhysicsSystem::LinkOverlap(uint32_t slot, ColliderId other) {
  std::vector<ColliderId>& list = colliders_[slot].overlaps;
  const auto at = std::lower_bound(list.begin(), list.end(), other);
  if (at == list.end() || *at != other) list.insert(at, other);
}

void PhysicsSystem::UnlinkOverlap(uint32_t slot, ColliderId other) {
  std::vector<ColliderId>& list = colliders_[slot].overlaps;
  const auto at = std::lower_bound(list.begin(), list.end(), other);
  if (at != list.end() && *at == other) list.erase(at);
}

void PhysicsSystem::UnlinkFromPartners(uint32_t slot) {
  const ColliderId selfId = detail::MakeColliderId(slot, states_[slot].generation);
  for (const ColliderId other : colliders_[slot].overlaps) UnlinkOverlap(detail::SlotOf(other), selfId);
}

void PhysicsSystem::ForgetStaticOverlaps(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  if (record.placement != Placement::Tree || record.overlaps.empty()) return;
  UnlinkFromPartners(slot);
  record.overlaps.clear();
}

// A body type change is no new overlap: the pairs carry over between a static trigger's
// list and the moving query's.
void PhysicsSystem::CarryIntoTree(uint32_t slot, const detail::Pose2D& pose) {
  detail::ColliderRecord& record = colliders_[slot];
  std::vector<ColliderId> carried;
  if (record.moving != detail::kNone) std::swap(carried, record.overlaps);
  ClearPlacement(slot);
  PlaceInTree(slot, pose);
  if (record.placement != Placement::Tree) return;
  std::swap(carried, record.overlaps);
  // The moving list is as old as the last step: partners switched off since then are gone.
  std::erase_if(record.overlaps, [&](ColliderId id) {
    const uint32_t other = detail::SlotOf(id);
    return !colliders_[other].inTreeCount || detail::MakeColliderId(other, states_[other].generation) != id;
  });
  const ColliderId selfId = detail::MakeColliderId(slot, states_[slot].generation);
  for (const ColliderId other : record.overlaps) LinkOverlap(detail::SlotOf(other), selfId);
}

void PhysicsSystem::CarryOutOfTree(uint32_t slot, b2Body& body, const detail::Pose2D& frame) {
  detail::ColliderRecord& record = colliders_[slot];
  UnlinkFromPartners(slot);  // moving colliders keep their pairs on their own side only
  std::vector<ColliderId> carried;
  std::swap(carried, record.overlaps);
  ClearParts(slot);
  PlaceFixtures(slot, body, frame, true);
  if (record.moving != detail::kNone) std::swap(carried, record.overlaps);
}

void PhysicsSystem::RetestTreeLayers(int a, int b, bool collide) {
  // Meeting now: testing the smaller side finds every new pair. Apart now: only colliders
  // that hold a pair have something to let go of.
  const int side = treeLayerCounts_[static_cast<size_t>(a)] <= treeLayerCounts_[static_cast<size_t>(b)] ? a : b;
  for (uint32_t slot = 0; slot < colliders_.size(); ++slot) {
    const detail::ColliderRecord& record = colliders_[slot];
    if (!record.inTreeCount) continue;
    const int layer = states_[slot].layer;
    if (collide ? layer == side : (layer == a || layer == b) && !record.overlaps.empty()) RequestTreeTest(slot);
  }
}

void PhysicsSystem::UpdateTreeCount(uint32_t slot) {
  detail::ColliderRecord& record = colliders_[slot];
  const bool counted = states_[slot].on && record.placement == Placement::Tree;
  if (counted == record.inTreeCount) return;
  record.inTreeCount = counted;
  CountTreeLayer(states_[slot].layer, counted ? +1 : -1);
}

}  // namespace pigmenta
