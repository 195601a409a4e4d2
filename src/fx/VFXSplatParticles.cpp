/*
 * While enabled, listens to the particle system's collision signal and turns reported hits into
 * pooled splats. Enabling fills in the collision planes first and then connects; each report is
 * read into a reused buffer and capped, and each point kept becomes a splat tinted from the
 * effect's own gradient keys.
 */
#include "fx/VFXSplatParticles.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "fx/VFXSplatSprite.h"
#include "common/Constants.h"
#include "services/TheObjectPool.h"

namespace pigmenta {

void VFXSplatParticles::OnEnable() {
  ParticleSystem* ps = PS.Get();
  if (!ps) return;
  SetupPlanes(*ps);
  // The handler captures this, so the connection is also dropped on disable and destroy.
  Unsubscribe();
  collisionConnection_ = ps->CollidedWith.Connect([this](GameObject& other) { OnParticleCollisionE(other); });
}

void VFXSplatParticles::OnDisable() { Unsubscribe(); }

void VFXSplatParticles::OnDestroy() { Unsubscribe(); }

void VFXSplatParticles::Unsubscribe() {
  collisionConnection_.Disconnect();
}

void VFXSplatParticles::SetupPlanes(ParticleSystem& ps) {
  std::vector<Ref<GameObject>>& planes = ps.Collision.Planes;
  // A set first plane means the list was filled by the template or by an earlier enable, so the
  // scene lookup is skipped.
  if (!planes.empty() && planes.front()) return;
  if (bCannon) {
    GameObject* plane = TheObjectPool::GetSceneObject(Constants::VFXUIDs::Splat3DPlaneCannon);
    if (!plane) return;
    if (planes.empty()) planes.emplace_back();
    planes.front() = plane;
    return;
  }
  GameObject* holder = TheObjectPool::GetSceneObject(Constants::VFXUIDs::Splat3DPlaneExplosion);
  if (!holder) return;
  const auto& children = holder->GetTransform().Children();
  // The list only grows: with 4 slots and 3 children, the last slot keeps what it held.
  if (planes.size() < children.size()) planes.resize(children.size());
  for (size_t i = 0; i < children.size(); ++i) planes[i] = &children[i]->GetGameObject();
}

void VFXSplatParticles::OnParticleCollisionE(GameObject& other) {
  const ParticleSystem* ps = PS.Get();
  if (!ps) return;
  CollisionEvents.clear();
  ps->GetCollisionEvents(other, CollisionEvents);
  // A negative limit counts as zero; 5 events with a limit of 2 give splats at the first two
  // points.
  const size_t count = std::min(CollisionEvents.size(), static_cast<size_t>(std::max(0, MaxSplatsPerPlane)));
  for (size_t i = 0; i < count; ++i) SpawnSplat(CollisionEvents[i].Intersection);
}

void VFXSplatParticles::SpawnSplat(Vec3 Position) {
  const std::string_view tag =
      bCannon ? Constants::VFXUIDs::VFXSPlatSpriteCannon : Constants::VFXUIDs::VFXSplatSprite;
  GameObject* splat = TheObjectPool::Get(tag, Position, Quat(1, 0, 0, 0));
  VFXSplatSprite* sprite = splat ? splat->GetComponent<VFXSplatSprite>() : nullptr;
  const ParticleSystem* ps = PS.Get();
  if (!sprite || !ps) return;
  const auto& keys = ps->StartColor.GradientMax.ColorKeys();
  Color color = Color::White();
  if (!keys.empty()) color = keys[static_cast<size_t>(GetWorld().Rng().Range(0, static_cast<int>(keys.size())))].color;
  sprite->OnBeginPlay(color);
}

}  // namespace pigmenta
