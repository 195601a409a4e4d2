#pragma once
// ReportQueue: the trigger and collision enters of one physics step, queued while the step
// runs and delivered after it, when handlers may change anything.
//
// Delivery: each queued pair gives each side one report, side a first. A side's report goes
// to every component of its collider's object, then of its body's object when that is
// another object; an object none of whose components handles the report is passed over
// without a look at its components. Every queued report is delivered even when an earlier
// handler disabled a collider of the pair (an area overlapping a piece another area broke in
// the same step hears it too); a report is skipped for an object that is inactive by then,
// and for a pair one of whose colliders no longer exists.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsReports.h"

namespace pigmenta {
class Collider2D;
class GameObject;
}

namespace pigmenta::detail {

struct QueuedReport {
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  ContactPoints2D contact;     // normal pointing from a to b
  Vec2 relativeVelocity{0.0f};  // b relative to a (collisions only)
  bool trigger = false;
};

class ReportQueue {
 public:
  void Push(const QueuedReport& report) { queue_.push_back(report); }
  size_t Size() const { return queue_.size(); }

  /// Delivers and empties the queue. Reports pushed meanwhile wait for the next call.
  void Deliver();

 private:
  template <typename Report>
  void DeliverSide(const Ref<Collider2D>& self, const Ref<Collider2D>& other, const QueuedReport& queued, bool flip);
  template <typename Report>
  void DeliverTo(GameObject& target, const Ref<Collider2D>& self, const Ref<Collider2D>& other, const Report& report);

  std::vector<QueuedReport> queue_;
  std::vector<QueuedReport> delivering_;
};

}  // namespace pigmenta::detail
