// "particles": debris bursts in the colours of broken pieces, falling onto a tilted plane
// and bouncing; every collision the system reports is marked where it touched the plane.

#include "app/sandbox/CollisionMarks.h"
#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void AddParticlesContent(World& world, Transform& root) {
  // World-space particles do not scale with their object: sizes and speeds follow the root.
  const float scale = root.LossyScale().x;
  GameObject* plane = world.CreateObject("SplatCollisionPlane", &root);
  plane->GetTransform().SetLocalPosition({0, -3.2f, 0});
  plane->GetTransform().SetLocalEulerAngles({0, 0, 8.0f});
  auto* floor = plane->AddComponent<LineRenderer>();  // the plane seen edge-on
  floor->UseWorldSpace = false;
  floor->Positions = {{-3.4f, 0, 0}, {3.4f, 0, 0}};
  floor->WidthMultiplier = 0.05f;
  floor->SetColors({0.8f, 0.8f, 0.9f, 0.2f}, {0.8f, 0.8f, 0.9f, 0.9f});

  GameObject* emitter = world.CreateObject("VFXDebrisExplosion", &root);
  emitter->GetTransform().SetLocalPosition({-0.6f, 1.6f, 0});
  auto* debris = emitter->AddComponent<ParticleSystem>();
  debris->Duration = 2.5f;
  debris->Looping = true;
  debris->RateOverTime = 0;
  debris->Bursts = {{0.0f, 70}};
  // A disc in the picture's plane: the debris stays in the plane the camera looks at.
  debris->EmitterShape = {ParticleShape::Circle, 0.25f, 0.0f};
  debris->StartSpeed = {2.5f * scale, 6.0f * scale};
  debris->StartLifetime = {2.0f, 3.0f};
  debris->StartSize = {0.12f * scale, 0.28f * scale};
  debris->StartRotation = {0, 360};
  debris->AngularVelocity = {-360, 360};
  debris->GravityModifier = scale;
  debris->Space = SimulationSpace::World;
  debris->StartColor.Mode = ColorMode::RandomColor;
  debris->StartColor.GradientMax.SetKeys({{0.0f, {0.98f, 0.55f, 0.30f, 1}},
                                          {0.33f, {1.0f, 0.86f, 0.45f, 1}},
                                          {0.66f, {0.55f, 0.28f, 0.50f, 1}},
                                          {1.0f, {0.15f, 0.45f, 0.52f, 1}}},
                                         {{0.0f, 1.0f}});
  debris->SizeOverLifetime = Curve({{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
  debris->Collision = {true, {plane}, 0.15f, 0.45f, 0.34f, 1.0f};
  // Opaque flat debris, as pieces of a broken picture.
  auto material = SandboxMaterial(world, "VFXDebris", "Particle");
  debris->SetSharedMaterial(material);

  auto* marks = root.GetGameObject().AddComponent<CollisionMarks>();
  marks->Source = debris;
  marks->MarkSprite = Sprite::Create(RingTexture(), "Mark", 32.0f);
  marks->MarkSize = 0.18f * scale;
}

bool BuildParticlesScene(World& world) {
  if (!SandboxReady(world)) return false;
  AddSandboxCamera(world, {0.12f, 0.10f, 0.22f, 1.0f});
  AddParticlesContent(world, AddSandboxRoot(world, "Particles", nullptr, {0, 0, 0}));
  return true;
}

}  // namespace pigmenta
