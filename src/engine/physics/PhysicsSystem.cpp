#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsReflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/GameTime.h"

namespace pigmenta {

// Pooled templates name these colliders: keep their field registrations linked.
[[maybe_unused]] static const bool physicsFieldsLinked = PhysicsComponentFieldsRegistered();

// Box2D's own filter bits hold 16 layers; the table holds 32, so Box2D asks us instead.
class PhysicsSystem::LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsSystem& system) : system_(system) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return system_.ShouldCollide(*a, *b); }

 private:
  const PhysicsSystem& system_;
};

PhysicsSystem::PhysicsSystem()
    : filter_(std::make_unique<LayerFilter>(*this)), world_(b2Vec2(0.0f, -9.81f)) {
  world_.SetContactFilter(filter_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  sharedStatic_ = world_.CreateBody(&def);
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
  const bool changed = layers_.Collides(a, b) != collide;
  if (!layers_.Set(a, b, collide) || !changed) return;
  RetestTreeLayers(a, b, collide);
  // Box2D asks the filter only when boxes begin to overlap: make it ask again for every pair.
  for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) fixture->Refilter();
    if (body->GetType() != b2_staticBody) body->SetAwake(true);  // a sleeping sensor would never look
  }
  RequestNewContacts();
}

void PhysicsSystem::RequestNewContacts() {
  // Refilter only queues the proxies; Box2D pairs them at the start of a step only when it
  // knows something new is there, and SetTransform is the public way to tell it.
  sharedStatic_->SetTransform(sharedStatic_->GetPosition(), sharedStatic_->GetAngle());
}

void PhysicsSystem::SetGravity(Vec2 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
    LogError("Physics gravity must be finite");
    return;
  }
  world_.SetGravity(b2Vec2(gravity.x, gravity.y));
  for (uint32_t slot : activeBodies_) bodies_[slot].body->SetAwake(true);
}

Vec2 PhysicsSystem::Gravity() const { return detail::ToVec2(world_.GetGravity()); }

bool PhysicsSystem::ShouldCollide(const b2Fixture& a, const b2Fixture& b) const {
  return layers_.Collides(states_[detail::FixtureSlot(a)].layer, states_[detail::FixtureSlot(b)].layer);
}

void PhysicsSystem::OnFixedStep(World& /*world*/) { Step(); }

void PhysicsSystem::Step() {
  PG_ASSERT(!stepping_);
  if (stepping_) return;
  stepping_ = true;
  SyncBodies();
  PollWatches();
  RebuildQueued();
  QueryStaticTriggers();
  TestChangedStaticTriggers();
  // Without a dynamic or kinematic body Box2D has nothing to move and no pair to touch
  // (static fixtures never meet each other); its step would only cost its own overhead.
  // Pairs for fixtures added meanwhile are found at the first step that does run.
  if (HasMovingBodies()) {
    world_.Step(static_cast<float>(GameTime::kFixedDeltaTime), kVelocityIterations, kPositionIterations);
  }
  CollectContacts();
  WriteBackBodies();
  reports_.Deliver();
  stepping_ = false;
}

bool PhysicsSystem::HasMovingBodies() const {
  return std::any_of(activeBodies_.begin(), activeBodies_.end(),
                     [this](uint32_t slot) { return bodies_[slot].body->GetType() != b2_staticBody; });
}

void PhysicsSystem::OnLayerChanged(GameObject& object) {
  colliderScratch_.clear();
  object.GetComponents(colliderScratch_);
  for (Collider2D* collider : colliderScratch_) {
    const uint32_t slot = collider->PhysicsSlot();
    if (slot == Collider2D::kNoSlot) continue;
    SetColliderLayer(slot, object.Layer());
    const std::vector<b2Fixture*>& fixtures = colliders_[slot].fixtures;
    for (b2Fixture* fixture : fixtures) fixture->Refilter();
    if (fixtures.empty()) continue;
    b2Body& body = *fixtures.front()->GetBody();
    if (body.GetType() != b2_staticBody) body.SetAwake(true);  // a sleeping sensor would never look
    RequestNewContacts();
  }
}

void PhysicsSystem::SetColliderLayer(uint32_t slot, int layer) {
  detail::ColliderState& state = states_[slot];
  if (state.layer == layer) return;
  const bool counted = colliders_[slot].inTreeCount;
  if (counted) CountTreeLayer(state.layer, -1);
  state.layer = static_cast<uint8_t>(layer);
  if (!counted) return;
  CountTreeLayer(state.layer, +1);
  RequestTreeTest(slot);  // its pairs follow the new layer's row of the table
}

void PhysicsSystem::CountTreeLayer(int layer, int delta) {
  int& count = treeLayerCounts_[static_cast<size_t>(layer)];
  count += delta;
  PG_ASSERT(count >= 0);
  if (count > 0) {
    treeLayerMask_ |= 1u << layer;
  } else {
    treeLayerMask_ &= ~(1u << layer);
  }
}

PhysicsSystem::Stats PhysicsSystem::GetStats() const {
  Stats stats;
  stats.colliders = static_cast<int>(watches_.size());
  stats.movingColliders = static_cast<int>(moving_.size());
  stats.staticTriggerParts = static_cast<int>(triggers_.Count());
  stats.bodies = static_cast<int>(activeBodies_.size());
  stats.touchingPairs = static_cast<int>(contacts_.Touching().size());
  stats.staticTriggerTests = lastTreeTests_;
  return stats;
}

}  // namespace pigmenta
