#include "engine/physics/detail/ReportQueue.h"

#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace pigmenta::detail {
namespace {

void Call(Component& component, const TriggerReport& report) { component.OnTriggerEnter2D(report); }
void Call(Component& component, const CollisionReport& report) { component.OnCollisionEnter2D(report); }

// Most components of a piece or a shell ignore reports: they are skipped without a call.
constexpr Component::Callback HookOf(const TriggerReport*) { return Component::kTriggerEnter2D; }
constexpr Component::Callback HookOf(const CollisionReport*) { return Component::kCollisionEnter2D; }

void SetVelocity(TriggerReport& /*report*/, Vec2 /*velocity*/) {}
void SetVelocity(CollisionReport& report, Vec2 velocity) { report.relativeVelocity = velocity; }

}  // namespace

void ReportQueue::Deliver() {
  // Swap out first: the buffers keep their capacity, so a warm queue never allocates.
  std::swap(queue_, delivering_);
  for (const QueuedReport& queued : delivering_) {
    if (queued.trigger) {
      DeliverSide<TriggerReport>(queued.a, queued.b, queued, false);
      DeliverSide<TriggerReport>(queued.b, queued.a, queued, true);
    } else {
      DeliverSide<CollisionReport>(queued.a, queued.b, queued, false);
      DeliverSide<CollisionReport>(queued.b, queued.a, queued, true);
    }
  }
  delivering_.clear();
}

template <typename Report>
void ReportQueue::DeliverSide(const Ref<Collider2D>& self, const Ref<Collider2D>& other, const QueuedReport& queued,
                              bool flip) {
  Collider2D* collider = self.Get();
  Collider2D* otherCollider = other.Get();
  if (!collider || !otherCollider) return;
  Report report;
  report.collider = collider;
  report.otherCollider = otherCollider;
  report.otherObject = &otherCollider->GetGameObject();
  report.otherRigidbody = otherCollider->AttachedRigidbody();
  report.contact = queued.contact;
  // The queue's normal points from a to b; each side's points from the other side to it.
  report.contact.normal = flip ? queued.contact.normal : -queued.contact.normal;
  SetVelocity(report, flip ? -queued.relativeVelocity : queued.relativeVelocity);

  GameObject& own = collider->GetGameObject();
  Rigidbody2D* body = collider->AttachedRigidbody();
  const Ref<GameObject> bodyObject(body ? &body->GetGameObject() : nullptr);
  DeliverTo(own, self, other, report);
  if (GameObject* bodyTarget = bodyObject.Get(); bodyTarget && bodyTarget != &own && self && other) {
    DeliverTo(*bodyTarget, self, other, report);
  }
}

template <typename Report>
void ReportQueue::DeliverTo(GameObject& target, const Ref<Collider2D>& self, const Ref<Collider2D>& other,
                            const Report& report) {
  constexpr Component::Callback hook = HookOf(static_cast<const Report*>(nullptr));
  if (!target.AnyOverrides(hook)) return;  // a piece of a picture hears nothing
  const Ref<GameObject> alive(&target);
  // Components added by a handler meanwhile wait for the next report.
  const size_t count = target.Components().size();
  bool look = true;  // only a handler can change what the checks read
  for (size_t i = 0; i < count; ++i) {
    // A handler may deactivate or destroy the target, or destroy the other side.
    if (look && (!alive || !target.ActiveInHierarchy() || !self || !other)) return;
    look = false;
    if (i >= target.Components().size()) return;
    Component& component = *target.Components()[i];
    if (!component.Overrides(hook)) continue;
    Call(component, report);
    look = true;
  }
}

}  // namespace pigmenta::detail
