/*
 * Carries a pooled shell from enabling through flight to its end, with the engine callbacks
 * forwarding to virtual hooks that the kinds override. Launch sets ScalarVelocity, which the late
 * update and the straightening routine then hold the body to, and end of play zeroes it. Expiry
 * and piece contact both call Damage before CustomDestroy, so the explosion is placed while the
 * shell is still in play.
 */
#include "level/shells/Shell.h"

#include <cmath>

#include "common/Constants.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "level/damage/Damage.h"
#include "services/PoolExtensionMethods.h"
#include "services/TheObjectPool.h"

namespace pigmenta {

std::string_view Shell::OnEndPlaySpawnItTag() const { return Constants::OtherObjects::Damage; }

std::string_view Shell::OnEndPlayVFXTag() const { return Constants::VFXUIDs::ColdExplosion; }

// The minimum count can reject an index that exists: Value(0, 2) on a one-entry list gives
// nullopt, so Launch falls back to the default speed.
std::optional<float> Shell::Value(size_t index, size_t minCount) const {
  if (!SInfo || SInfo->Vals.size() < minCount || index >= SInfo->Vals.size()) return std::nullopt;
  return SInfo->Vals[index];
}

float Shell::GetScaleCoeff() {
  if (ScaleCoeff < 0.0f) ScaleCoeff = GetTransform().LocalScale().x;
  return ScaleCoeff;
}

void Shell::OnEnable() {
  const ConfigManager* config = GetWorld().Services().Get<ConfigManager>();
  // A found record survives pooling and is not looked up again; a failed lookup is retried at the
  // next enable.
  if (!SInfo && config) {
    if (const ShellInfo* info = config->GetShellInfo(UID)) {
      SInfo = *info;
    } else {
      LogError("{0} Wrong ShellInfo for shell {1} ", GetGameObject().Name(), UID);
    }
  }
  // Undoes the zero scale a disappear animation may have left.
  GetTransform().SetLocalScale(Vec3(GetScaleCoeff()));
  OnBeginPlay();
}

// Begin play runs from here as well as from OnEnable, so overrides must tolerate repetition.
void Shell::Start() { OnBeginPlay(); }

void Shell::LateUpdate() { OnLateUpdateRoutine(); }

void Shell::OnDisable() { OnEndPlay(); }

void Shell::OnTriggerEnter2D(const TriggerReport& report) { HandleTrigger2D(report); }

void Shell::OnCollisionEnter2D(const CollisionReport& report) { HandleCollision2D(report); }

void Shell::OnBeginPlay() { BaseBeginPlay(); }

void Shell::BaseBeginPlay() {
  SetTrail(false);
  if (const auto spin = Value(1, 2)) AngularVelocity = *spin;
}

void Shell::OnEndPlay() { BaseEndPlay(); }

void Shell::BaseEndPlay() {
  // Stopped first, so that no countdown outlives this play and explodes a reused shell.
  StopAllRoutines();
  LifetimeCR = {};
  // Listeners run before the speed is cleared, so they still see the flight speed.
  OnShellDestroyEvent.Raise(this);
  ScalarVelocity = 0.0f;
  SetTrail(false);
}

void Shell::SetTrail(bool on) {
  if (ShellTrail* trail = Trail.Get()) trail->OnOff(on);
}

float Shell::LaunchLifetime() const {
  const ConfigManager* config = GetWorld().Services().Get<ConfigManager>();
  if (config && config->GeneralSettings) {
    const float lifetime = config->GeneralSettings->ShellLifetime;
    if (lifetime > 0.0f) return lifetime;
    LogError("Wrong ShellLifetime in the GeneralSettings");
  }
  return kDefaultLifetime;
}

// Without settings, a SpeedPercent of 0.5 gives 20 x 0.5 = 10 units per second. Routines are
// stopped before the new ones start; the reverse order would kill the new countdown.
void Shell::Launch(Vec2 Direction, float SpeedPercent) {
  const float lifetime = LaunchLifetime();
  const float speed = Value(0, 2).value_or(kDefaultSpeed) * SpeedPercent;
  SetVelocity(Direction * speed);
  StopAllRoutines();
  StartRoutine(CheckRigidBodyVelocityValues());
  SetLifetime(lifetime);
  SetTrail(true);
}

void Shell::SetVelocity(Vec2 NewVelocity) {
  Rigidbody2D* body = RBody.Get();
  // Returning before ScalarVelocity is set keeps a bodiless shell idle in the late update.
  if (!body) return;
  body->SetVelocity(NewVelocity);
  ScalarVelocity = glm::length(NewVelocity);
}

void Shell::SetLifetime(float Seconds) {
  StopRoutine(LifetimeCR);
  LifetimeCR = StartRoutine(LifetimeRoutine(Seconds));
}

void Shell::SetPosition(Vec3 NewPosition) { GetTransform().SetPosition(NewPosition); }

Routine Shell::LifetimeRoutine(float seconds) {
  co_await Seconds(seconds);
  if (GetGameObject().ActiveInHierarchy()) {
    Damage();
    ExtensionMethods::CustomDestroy(&GetGameObject());
  }
}

// Nudges near-axis flight so the shell cannot bounce along one line until it expires. At speed 20,
// a direction of (0.02, 1) becomes (0.1, 0.9), normalized and scaled to about (2.2, 19.9).
Routine Shell::CheckRigidBodyVelocityValues() {
  while (GetGameObject().ActiveInHierarchy()) {
    co_await Seconds(kStraightenPeriod);
    Rigidbody2D* body = RBody.Get();
    if (!body) continue;
    const Vec2 n = SafeNormalize(body->Velocity);
    Vec2 turned;
    if (std::fabs(n.x) < 0.05f) {
      turned = Vec2(0.1f * n.y, 0.9f * n.y);
    } else if (std::fabs(n.y) < 0.05f) {
      turned = Vec2(0.9f * n.x, 0.1f * n.x);
    } else {
      continue;
    }
    body->SetVelocity(SafeNormalize(turned) * ScalarVelocity);
  }
}

void Shell::OnLateUpdateRoutine() {
  // Zero speed marks a shell not in flight, so its spin is skipped too.
  if (ScalarVelocity <= 0.0f) return;
  // Restores the speed that bounces change while keeping their direction.
  if (Rigidbody2D* body = RBody.Get()) body->SetVelocity(SafeNormalize(body->Velocity) * ScalarVelocity);
  const float dt = static_cast<float>(GetWorld().Time().DeltaTime());
  GetTransform().SetLocalRotation(RotationZ(AngularVelocity * dt) * GetTransform().LocalRotation());
}

void Shell::Damage() { SpawnEndPlayObjects(); }

void Shell::SpawnEndPlayObjects() {
  const Vec3 position = GetTransform().Position();
  const Quat rotation = GetTransform().Rotation();
  if (!OnEndPlayVFXTag().empty()) TheObjectPool::Get(OnEndPlayVFXTag(), position, rotation);
  if (OnEndPlaySpawnItTag().empty()) return;
  GameObject* area = TheObjectPool::Get(OnEndPlaySpawnItTag(), position, rotation);
  // With fewer than three settings values the area keeps the radius it came with.
  const std::optional<float> radius = Value(2, 3);
  if (!area || !radius) return;
  if (auto* circle = area->GetComponent<CircleCollider2D>()) circle->SetRadius(*radius);
  if (auto* damage = area->GetComponent<pigmenta::Damage>()) damage->SetOneTimeDamage(true);
}

bool Shell::ExplodeOnPieceContact(const GameObject* other, const ContactPoints2D* contact, bool& exploded) {
  if (!other || other->Layer() != Constants::Layers::PolyPiece) {
    if (contact) ContactEffect(*contact);
    return false;
  }
  if (exploded) return true;
  // Set before exploding, so further reports in the same step return true without a second
  // explosion.
  exploded = true;
  Damage();
  ExtensionMethods::CustomDestroy(&GetGameObject());
  return true;
}

void Shell::HandleCollision2D(const CollisionReport& collision) { ContactEffect(collision.contact); }

void Shell::HandleTrigger2D(const TriggerReport&) {}

void Shell::ContactEffect(const ContactPoints2D& contact) {
  if (contact.count < 1) return;
  // The contact is 2D, so depth comes from the shell.
  const Vec3 at(contact.points[0].x, contact.points[0].y, GetTransform().Position().z);
  TheObjectPool::Get(Constants::VFXUIDs::Contact, at, Quat(1, 0, 0, 0));
}

void Shell::SetAppearAnimation(bool appear) {
  if (appear) {
    // The scale must already be cached by OnEnable, since GetScaleCoeff below would otherwise read
    // this zero.
    GetTransform().SetLocalScale(Vec3(0.0f));
    GetGameObject().SetActive(true);
    TweenScale(GetTransform(), GetScaleCoeff(), 0.4f).SetEase(Ease::OutBack);
  } else {
    TweenScale(GetTransform(), 0.0f, 0.8f).SetEase(Ease::InBack);
  }
}

}  // namespace pigmenta
