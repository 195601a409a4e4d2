/*
 * Sends an entering shell to the linked portal by rewriting its position and velocity. Two guards
 * keep it from bouncing back: a one-shot flag raised on the receiving portal, and a per-shell time
 * stamp written into both portals' tables. The tables start empty with each play.
 */
#include "level/entries/Portal.h"

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/shells/Shell.h"
#include "level/shells/ShellTrail.h"
#include "services/SoundManager.h"

namespace pigmenta {

void Portal::Start() { GetGameObject().SetLayer(Constants::Layers::LevelBounds); }

void Portal::OnBeginPlay() {
  LevelEntry::OnBeginPlay();
  if (TimeoutTable) {
    TimeoutTable->clear();
  } else {
    TimeoutTable.emplace();
  }
}

uint64_t Portal::Key(const Shell* SComp) {
  const ObjectHandle handle = SComp->Handle();
  // Index in the high half, generation in the low half, so a slot reused by another object yields
  // a different key.
  return (static_cast<uint64_t>(handle.index) << 32) | handle.generation;
}

float Portal::Now() const { return static_cast<float>(GetWorld().Time().TimeSinceSceneLoad()); }

void Portal::OnTriggerEnter2D(const TriggerReport& report) {
  if (!report.otherCollider) return;
  if (OutPortal) {
    // The shell the partner has just sent here: it must not be sent straight back.
    OutPortal = false;
    return;
  }
  Portal* pair = GetPair();
  if (!pair) return;
  Shell* shell = report.otherObject ? report.otherObject->GetComponent<Shell>() : nullptr;
  if (!shell || !CanTravel(shell)) return;
  ShellTrail* trail = shell->Trail.Get();
  shell->SetPosition(GetNewPosition(shell->GetTransform().Position()));
  // Off across the jump, or the trail would draw a streak between the two portals.
  if (trail) trail->OnOff(false);
  shell->SetVelocity(GetNewVelocityVector(shell->RBody.Get()));
  pair->OutPortal = true;
  Travel(shell);
  // Stamped on the partner as well, so the shell cannot travel back from that side within the
  // timeout either.
  pair->Travel(shell);
  if (trail) trail->OnOff(true);
  PlaySound();
}

Portal* Portal::GetPair() {
  if (Connections.empty()) {
    LogError("{0} Unable to find Pair for the Portal!", GetGameObject().Name());
    return nullptr;
  }
  LevelEntry* first = Connections.front().Get();
  return first ? first->GetComponent<Portal>() : nullptr;
}

bool Portal::CanTravel(const Shell* SComp) const {
  if (!TimeoutTable) {
    LogError("{0} Timeout table for portal is NULL!!", GetGameObject().Name());
    return false;
  }
  if (!SComp) return false;
  const auto it = TimeoutTable->find(Key(SComp));
  // With a stamp at 10.0 s the shell is refused at 10.2 and may pass at 10.3.
  return it == TimeoutTable->end() || Now() - it->second > TravelTimeout;
}

Vec3 Portal::GetNewPosition(Vec3 CurrentPos) {
  const Vec3 here = GetTransform().Position();
  Portal* pair = Connections.empty() ? nullptr : GetPair();
  if (!pair) return here;
  const Vec3 up = SafeNormalize(GetTransform().Up());
  const Vec3 pairUp = SafeNormalize(pair->GetTransform().Up());
  // Only the offset along the up axis survives: 0.4 along this portal's up becomes 0.4 along the
  // partner's, and any sideways offset is dropped.
  return pair->GetTransform().Position() + pairUp * glm::dot(CurrentPos - here, up);
}

Vec2 Portal::GetNewVelocityVector(const Rigidbody2D* RBody2D) {
  Portal* pair = Connections.empty() ? nullptr : GetPair();
  if (!RBody2D || !pair) {
    LogError("{0} Unable to get RigidBody2D component!", GetGameObject().Name());
    return Vec2(0.0f, 1.0f);
  }
  const Vec2 velocity = RBody2D->Velocity;
  const float speed = glm::length(velocity);
  // The turn that brings the heading onto this up axis is applied to the partner's: a shell flying
  // 30 degrees clockwise of this up leaves 30 degrees counterclockwise of the partner's.
  const Quat turn = FromToRotation(Vec3(velocity, 0.0f), GetTransform().Up());
  const Vec3 out = turn * SafeNormalize(pair->GetTransform().Up());
  return SafeNormalize(Vec2(out.x, out.y)) * speed;
}

void Portal::Travel(const Shell* SComp) {
  if (!SComp) return;
  // The partner calls this too, possibly before this portal has begun play and made its table.
  if (!TimeoutTable) TimeoutTable.emplace();
  (*TimeoutTable)[Key(SComp)] = Now();
}

void Portal::PlaySound() {
  if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(SoundType::VFX_PORTAL);
}

}  // namespace pigmenta
