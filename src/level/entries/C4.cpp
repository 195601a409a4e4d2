#include "level/entries/C4.h"

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/scene/GameObject.h"
#include "services/PoolExtensionMethods.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

namespace pigmenta {

void C4::Init(const LevelEntryInfo& InfoToSet) {
  LevelEntry::Init(InfoToSet);
  if (Info.AdditionalInt > 0) ExposionRadius = static_cast<float>(Info.AdditionalInt);
  StopRoutine(countdown_);
  bReadyToBlow = true;
  bBlowing_ = false;
}

void C4::OnEntriesRestart() {
  // A retried level must be solvable as designed, so a placed charge is armed again.
  StopRoutine(countdown_);
  bReadyToBlow = true;
  bBlowing_ = false;
}

void C4::OnTriggerEnter2D(const TriggerReport& report) {
  if (report.otherObject && report.otherObject->Layer() == Constants::Layers::Damage) Activate(0.0f);
}

void C4::Activate(float ExplodeTimer) {
  if (!bReadyToBlow) return;
  bReadyToBlow = false;
  bBlowing_ = true;
  countdown_ = StartRoutine(ExplodeAfter(ExplodeTimer));
}

Routine C4::ExplodeAfter(float seconds) {
  if (seconds > 0.0f) {
    co_await Seconds(seconds);
  } else {
    co_await NextFrame();
  }
  Explode();
}

void C4::Explode() {
  ActivateConnections();
  SpawnIT();
  SpawnVFX();
  GameObject& self = GetGameObject();
  // A dropped charge belongs to its pool and must go back there, or the pool runs dry; a
  // placed one only hides, so that a retry can show it again.
  if (self.GetComponent<PoolObject>()) {
    ExtensionMethods::CustomDestroy(&self);
  } else {
    ExtensionMethods::CustomActivate(&self, false);
  }
  bBlowing_ = false;
}

void C4::ActivateConnections() {
  for (const Ref<LevelEntry>& ref : Connections) {
    LevelEntry* entry = ref.Get();
    if (!entry || !entry->IsActiveAndEnabled() || !entry->GetGameObject().ActiveInHierarchy()) continue;
    if (C4* charge = entry->GetComponent<C4>()) charge->Activate(kChainDelay);
  }
}

void C4::SpawnIT() {
  const Transform& at = GetTransform();
  GameObject* area = TheObjectPool::Get(Constants::OtherObjects::Damage, at.Position(), at.Rotation());
  if (!area) return;
  if (auto* circle = area->GetComponent<CircleCollider2D>()) circle->SetRadius(ExposionRadius);
}

void C4::SpawnVFX() {
  const Transform& at = GetTransform();
  TheObjectPool::Get(Constants::VFXUIDs::ColdExplosion, at.Position(), at.Rotation());
}

}  // namespace pigmenta
