#pragma once
// PhysicsSystem: the 2D physics of a World, on Box2D 2.4.1. Add it to the World before
// creating objects with colliders or bodies:
//   world.AddSystem(std::make_unique<PhysicsSystem>());
//
// Each physics step (World::Frame calls OnFixedStep every 0.02 s of game time):
//   1. bodies whose transform game code moved are teleported there; colliders whose
//      transform or fields changed are rebuilt (shapes follow position, turn and scale);
//   2. moving colliders, and static triggers that changed, look for the static triggers
//      they overlap (see below);
//   3. Box2D steps (gravity (0, -9.81), 8 velocity and 3 position iterations);
//   4. new touching pairs are queued; dynamic and kinematic bodies move their transforms;
//   5. the queued reports are delivered (detail/ReportQueue.h has the delivery rules).
// Nothing touches the b2World while Box2D is inside its step.
//
// Report rules:
//  - An enter is reported once per overlap: again only after the pair separated, or after
//    one of its colliders was switched off and on again. A collider created (or enabled)
//    overlapping another reports one enter at the next step.
//  - A pair involving a trigger gives both sides a TriggerReport and never a
//    CollisionReport; trigger against trigger reports too. Two solid colliders give both
//    sides a CollisionReport with the contact points and the relative velocity.
//  - Two layers meet only when the layer collision table says so; changing an object's layer
//    refilters its colliders at once.
//  - A disabled collider (or one on an inactive object) is out of the world and reports
//    nothing new.
//  - A trigger pair none of whose objects has a component handling trigger reports is not
//    reported at all, and its contact points are worked out only when a handler of either
//    side reads them (Component::kReadsTriggerContacts).
//
// Who sees whom: Box2D contacts handle every pair with at least one dynamic body (shells
// against walls, a damage area against walls). Static triggers (the thousands of pieces of a
// picture) stay out of Box2D: each step every collider on a dynamic or kinematic body is
// tested against them with an exact overlap test, so switching a piece off costs a flag.
// A static trigger (no body, or a static one) is tested against the other static triggers
// in the step after it was enabled, moved, turned, resized or put on another layer, and
// after a change of the layer table that concerns it: a damage area taken from a pool over
// the pieces needs no body of its own, and static triggers that stay put cost nothing per
// step. The pairs they find follow the same report rules. A static solid meets no other
// static collider, and a kinematic body never meets a static solid.

#include <array>
#include <memory>
#include <vector>

#include <box2d/b2_world.h>

#include "engine/core/Math.h"
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/ReportQueue.h"
#include "engine/physics/detail/StaticTriggerIndex.h"
#include "engine/scene/EngineSystem.h"

namespace pigmenta {

class Collider2D;
class GameObject;
class Rigidbody2D;

class PhysicsSystem final : public EngineSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// Whether colliders on layers a and b meet (both directions; all meet at first). Takes
  /// effect at the next step. A layer outside 0..31 logs an error.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const { return layers_.Collides(a, b); }
  const LayerCollisionTable& LayerCollisions() const { return layers_; }

  /// World gravity, m/s^2 ((0, -9.81) at first).
  void SetGravity(Vec2 gravity);
  Vec2 Gravity() const;

  /// The Box2D world, for read-only queries and debug drawing. Its bodies and fixtures
  /// belong to the components: never create or destroy any through it.
  const b2World& Box2DWorld() const { return world_; }

  /// One physics step (what OnFixedStep runs). Not allowed from inside a report handler.
  void Step();
  void OnFixedStep(World& world) override;
  void OnLayerChanged(GameObject& object) override;

  /// Counts for tests, benchmarks and debug overlays.
  struct Stats {
    int colliders = 0;        // colliders switched on
    int movingColliders = 0;  // of those, on dynamic or kinematic bodies
    int staticTriggerParts = 0;
    int bodies = 0;           // simulated Rigidbody2D bodies
    int touchingPairs = 0;    // Box2D pairs touching after the last step
    int staticTriggerTests = 0;  // static triggers tested against the others at the last step
  };
  Stats GetStats() const;

  // Called by Collider2D and Rigidbody2D; not for other callers.
  void EnableCollider(Collider2D& collider);
  void DisableCollider(Collider2D& collider);
  void ReleaseCollider(Collider2D& collider);
  void ColliderChanged(Collider2D& collider);
  bool IsColliderSimulated(uint32_t slot) const;
  void EnableBody(Rigidbody2D& body);
  void DisableBody(Rigidbody2D& body);
  void ReleaseBody(Rigidbody2D& body);
  void BodyChanged(Rigidbody2D& body);
  b2Body* Box2DBodyOf(const Rigidbody2D& body) const;
  Vec2 BodyPosition(const Rigidbody2D& body) const;
  /// The layer filter Box2D calls during its step (reads only).
  bool ShouldCollide(const b2Fixture& a, const b2Fixture& b) const;

 private:
  class LayerFilter;

  void RequestNewContacts();
  bool HasMovingBodies() const;

  // Colliders (PhysicsColliders.cpp, placement in PhysicsPlacement.cpp).
  uint32_t AllocateColliderSlot(Collider2D& collider);
  void Queue(uint32_t slot);
  void AddWatch(uint32_t slot);
  void RemoveWatch(uint32_t slot);
  void PollWatches();
  void RebuildQueued();
  void Rebuild(uint32_t slot);
  void PlaceInTree(uint32_t slot, const detail::Pose2D& pose);
  void PlaceFixtures(uint32_t slot, b2Body& body, const detail::Pose2D& frame, bool moving);
  void ClearPlacement(uint32_t slot);
  void ClearFixtures(detail::ColliderRecord& record);
  void ClearParts(uint32_t slot);
  void SetMoving(uint32_t slot, bool moving);
  void AttachToBody(uint32_t slot, uint32_t bodySlot);
  Rigidbody2D* FindBody(const Collider2D& collider) const;

  // Static triggers (PhysicsTriggers.cpp).
  void QueryStaticTriggers();
  // Static triggers against each other (PhysicsStaticPairs.cpp).
  void RequestTreeTest(uint32_t slot);
  void TestChangedStaticTriggers();
  void TestStaticTrigger(uint32_t slot);
  void QueueStaticPairEnter(uint32_t slot, uint32_t otherSlot);
  void LinkOverlap(uint32_t slot, detail::ColliderId other);
  void UnlinkOverlap(uint32_t slot, detail::ColliderId other);
  void UnlinkFromPartners(uint32_t slot);
  void ForgetStaticOverlaps(uint32_t slot);
  void CarryIntoTree(uint32_t slot, const detail::Pose2D& pose);
  void CarryOutOfTree(uint32_t slot, b2Body& body, const detail::Pose2D& frame);
  void RetestTreeLayers(int a, int b, bool collide);
  void UpdateTreeCount(uint32_t slot);
  void QueueTreeEnter(uint32_t movingSlot, uint32_t staticSlot);
  // How much of a trigger report of a pair would be heard by the components of both sides'
  // objects (and their bodies' objects): nothing, the pair without where it touches, or all.
  enum class TriggerAudience : uint8_t { kNobody, kPairOnly, kWithContacts };
  TriggerAudience AudienceOf(uint32_t slot, uint32_t otherSlot) const;
  void CollectContacts();
  void QueueContactEnter(const detail::ContactTracker::Entry& entry);
  b2Vec2 VelocityBefore(const b2Body& body, b2Vec2 point) const;
  void CountTreeLayer(int layer, int delta);
  void SetColliderLayer(uint32_t slot, int layer);

  // Bodies (PhysicsBodies.cpp).
  void SyncBodies();
  void WriteBackBodies();
  void DestroyBox2DBody(uint32_t slot);
  void MarkAttachedChanged(uint32_t slot);

  LayerCollisionTable layers_;
  std::unique_ptr<LayerFilter> filter_;
  b2World world_;
  b2Body* sharedStatic_ = nullptr;
  detail::StaticTriggerIndex triggers_;
  detail::ContactTracker contacts_;
  detail::ReportQueue reports_;

  std::vector<detail::ColliderRecord> colliders_;
  std::vector<detail::ColliderState> states_;
  std::vector<uint32_t> freeColliders_;
  std::vector<detail::Watch> watches_;
  // By slot, apart from the records, so a hit that switches a piece off touches no other
  // piece's record.
  std::vector<detail::SlotWatch> watchOf_;
  std::vector<uint32_t> moving_;
  std::vector<uint32_t> queued_;
  uint64_t watchedStamp_ = 0;  // Transform::LatestChangeStamp() the watches were last polled at
  std::vector<uint32_t> treeTests_;  // static triggers to test against the others this step
  std::array<int, kPhysicsLayerCount> treeLayerCounts_{};
  uint32_t treeLayerMask_ = 0;  // layers that have static triggers switched on

  std::vector<detail::BodyRecord> bodies_;
  std::vector<uint32_t> freeBodies_;
  std::vector<uint32_t> activeBodies_;
  uint64_t bodyEpoch_ = 1;  // grows whenever a body appears, goes or changes type

  int lastTreeTests_ = 0;

  std::vector<ColliderShape> shapeScratch_;
  std::vector<detail::ColliderId> overlapScratch_;
  std::vector<Collider2D*> colliderScratch_;
  bool stepping_ = false;
};

}  // namespace pigmenta
