// The body half of PhysicsSystem: Box2D bodies for Rigidbody2D components, teleports when
// game code moved a transform, and transforms following their bodies after each step.

#include <cmath>

#include <box2d/b2_body.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pigmenta {

using detail::kNone;

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

}  // namespace

void PhysicsSystem::EnableBody(Rigidbody2D& rigidbody) {
  uint32_t slot = rigidbody.PhysicsSlot();
  if (slot == Rigidbody2D::kNoSlot) {
    if (!freeBodies_.empty()) {
      slot = freeBodies_.back();
      freeBodies_.pop_back();
    } else {
      slot = static_cast<uint32_t>(bodies_.size());
      bodies_.emplace_back();
    }
    rigidbody.SetPhysicsSlot(slot);
  }
  detail::BodyRecord& record = bodies_[slot];
  record.rigidbody = &rigidbody;
  if (record.body) return;

  const Transform& transform = rigidbody.GetTransform();
  detail::Pose2D pose;
  if (!detail::PoseOf(transform, pose)) {
    LogError("{0} has a non-finite transform; its body starts at the origin", rigidbody.GetGameObject().Name());
  }
  b2BodyDef def;
  def.type = ToBox2D(rigidbody.BodyType);
  def.position = pose.xf.p;
  def.angle = pose.xf.q.GetAngle();
  def.linearVelocity = detail::ToB2(rigidbody.Velocity);
  def.angularVelocity = rigidbody.AngularVelocity * kDeg2Rad;
  def.gravityScale = rigidbody.GravityScale;
  def.bullet = rigidbody.IsBullet;
  def.userData.pointer = slot + 1;
  record.body = world_.CreateBody(&def);
  detail::EnsureMass(*record.body);
  record.transform = &transform;
  record.stamp = transform.ChangeStamp();
  record.lastXf = record.body->GetTransform();
  record.active = static_cast<uint32_t>(activeBodies_.size());
  activeBodies_.push_back(slot);
  ++bodyEpoch_;
  // Colliders below that were static (or dormant) now ride on this body.
  colliderScratch_.clear();
  rigidbody.GetGameObject().GetComponentsInChildren(colliderScratch_);
  for (Collider2D* collider : colliderScratch_) ColliderChanged(*collider);
}

void PhysicsSystem::DisableBody(Rigidbody2D& rigidbody) {
  const uint32_t slot = rigidbody.PhysicsSlot();
  if (slot == Rigidbody2D::kNoSlot || !bodies_[slot].body) return;
  DestroyBox2DBody(slot);
}

void PhysicsSystem::ReleaseBody(Rigidbody2D& rigidbody) {
  const uint32_t slot = rigidbody.PhysicsSlot();
  if (slot == Rigidbody2D::kNoSlot) return;
  if (bodies_[slot].body) DestroyBox2DBody(slot);
  // Its colliders look for another body (or turn static) at the next step.
  const std::vector<uint32_t> attached = bodies_[slot].colliders;
  for (uint32_t collider : attached) {
    AttachToBody(collider, kNone);
    colliders_[collider].shapeChanged = true;
    if (states_[collider].on) Queue(collider);
  }
  bodies_[slot].rigidbody = nullptr;
  bodies_[slot].transform = nullptr;
  rigidbody.SetPhysicsSlot(Rigidbody2D::kNoSlot);
  freeBodies_.push_back(slot);
  ++bodyEpoch_;
}

void PhysicsSystem::DestroyBox2DBody(uint32_t slot) {
  detail::BodyRecord& record = bodies_[slot];
  // The fixtures die with the body: forget them first.
  for (uint32_t collider : record.colliders) ClearPlacement(collider);
  MarkAttachedChanged(slot);
  world_.DestroyBody(record.body);
  record.body = nullptr;
  activeBodies_[record.active] = activeBodies_.back();
  bodies_[activeBodies_[record.active]].active = record.active;
  activeBodies_.pop_back();
  record.active = kNone;
  ++bodyEpoch_;
}

void PhysicsSystem::MarkAttachedChanged(uint32_t slot) {
  for (uint32_t collider : bodies_[slot].colliders) {
    colliders_[collider].shapeChanged = true;
    if (states_[collider].on) Queue(collider);
  }
}

void PhysicsSystem::BodyChanged(Rigidbody2D& rigidbody) {
  const uint32_t slot = rigidbody.PhysicsSlot();
  if (slot == Rigidbody2D::kNoSlot || !bodies_[slot].body) return;  // read when it is created
  b2Body& body = *bodies_[slot].body;
  const b2BodyType type = ToBox2D(rigidbody.BodyType);
  if (body.GetType() != type) {
    body.SetType(type);
    detail::EnsureMass(body);
    MarkAttachedChanged(slot);  // static triggers and moving colliders live in different places
    ++bodyEpoch_;
  }
  body.SetLinearVelocity(detail::ToB2(rigidbody.Velocity));
  body.SetAngularVelocity(rigidbody.AngularVelocity * kDeg2Rad);
  body.SetGravityScale(rigidbody.GravityScale);
  body.SetBullet(rigidbody.IsBullet);
  if (type != b2_staticBody) body.SetAwake(true);
}

b2Body* PhysicsSystem::Box2DBodyOf(const Rigidbody2D& rigidbody) const {
  const uint32_t slot = rigidbody.PhysicsSlot();
  return slot < bodies_.size() ? bodies_[slot].body : nullptr;
}

Vec2 PhysicsSystem::BodyPosition(const Rigidbody2D& rigidbody) const {
  const b2Body* body = Box2DBodyOf(rigidbody);
  return body ? detail::ToVec2(body->GetPosition()) : Vec2(0.0f);
}

void PhysicsSystem::SyncBodies() {
  for (uint32_t slot : activeBodies_) {
    detail::BodyRecord& record = bodies_[slot];
    b2Body& body = *record.body;
    const uint64_t stamp = record.transform->ChangeStamp();
    if (stamp != record.stamp) {
      // Game code moved the transform: the body jumps there and keeps its velocity.
      detail::Pose2D pose;
      if (detail::PoseOf(*record.transform, pose) && !detail::NearlySame(pose.xf, body.GetTransform())) {
        body.SetTransform(pose.xf.p, pose.xf.q.GetAngle());
        if (body.GetType() != b2_staticBody) body.SetAwake(true);
      }
      record.stamp = stamp;
      record.lastXf = body.GetTransform();
    }
    record.velocityBefore = body.GetLinearVelocity();
    record.angularBefore = body.GetAngularVelocity();
  }
}

void PhysicsSystem::WriteBackBodies() {
  // When the poll saw everything up to now and every transform written here is a leaf whose
  // watches are brought up to date below, the next poll has nothing new to find.
  bool watchesCurrent = Transform::LatestChangeStamp() == watchedStamp_;
  for (uint32_t slot : activeBodies_) {
    detail::BodyRecord& record = bodies_[slot];
    const b2Body& body = *record.body;
    if (body.GetType() == b2_staticBody) continue;
    Rigidbody2D& rigidbody = *record.rigidbody;
    const b2Transform& xf = body.GetTransform();
    if (!detail::NearlySame(xf, record.lastXf)) {
      Transform& transform = rigidbody.GetTransform();
      if (transform.ChildCount() > 0) watchesCurrent = false;
      transform.SetPosition(Vec3(xf.p.x, xf.p.y, transform.Position().z));
      // Turn about z only, so a tilt the object has in x or y survives.
      const Quat rotation = transform.Rotation();
      const float turn = std::remainder(xf.q.GetAngle() - detail::AngleAboutZ(rotation), 2.0f * kPi);
      if (std::fabs(turn) > 1e-6f) transform.SetRotation(RotationZ(turn * kRad2Deg) * rotation);
      record.lastXf = xf;
      record.stamp = transform.ChangeStamp();
      // The body's own colliders moved with it: nothing for them to rebuild.
      for (uint32_t collider : record.colliders) {
        const uint32_t watch = watchOf_[collider].index;
        if (watch != kNone && watches_[watch].transform == record.transform) watches_[watch].stamp = record.stamp;
      }
    }
    rigidbody.Velocity = detail::ToVec2(body.GetLinearVelocity());
    rigidbody.AngularVelocity = body.GetAngularVelocity() * kRad2Deg;
  }
  if (watchesCurrent) watchedStamp_ = Transform::LatestChangeStamp();
}

}  // namespace pigmenta
