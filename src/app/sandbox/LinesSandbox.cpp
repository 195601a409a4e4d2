// "lines": the aim line (tapered, fading towards its tip), a closed outline with colours
// around it, and a trail behind a shell that loops across the view.

#include <cmath>

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxMotion.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

// Builds three independent objects under `root`: a line whose points are computed once, a closed
// line that a SandboxMotion turns, and a dot that a SandboxMotion moves while its TrailRenderer
// draws behind it. Both lines hold points local to their objects, so they follow the root wherever
// the caller places it.
void AddLinesContent(World& world, Transform& root) {
  GameObject* aim = world.CreateObject("AimLine", &root);
  auto* aimLine = aim->AddComponent<LineRenderer>();
  aimLine->UseWorldSpace = false;
  // Seventeen points, with t from 0 to 1 inclusive. The height goes from -4.4 through -2.7 at t
  // 0.5 to -2.1 at the end; its peak would be at t 4.5 / 4.4, so the arc is still just rising at
  // the tip.
  for (int i = 0; i <= 16; ++i) {
    const float t = float(i) / 16.0f;
    aimLine->Positions.emplace_back(-1.8f + 3.2f * t, -4.4f + 4.5f * t - 2.2f * t * t, 0.0f);  // a launch arc
  }
  aimLine->SetWidth(0.22f, 0.04f);
  aimLine->SetColors({1, 1, 1, 1}, {1, 1, 1, 0});

  GameObject* outline = world.CreateObject("Outline", &root);
  outline->GetTransform().SetLocalPosition({0.8f, 2.6f, 0});
  auto* ring = outline->AddComponent<LineRenderer>();
  ring->UseWorldSpace = false;
  ring->Loop = true;
  for (int i = 0; i < 6; ++i) {
    // Six corners 60 degrees apart starting at 30 degrees, so one points straight up. Loop closes
    // the ring, hence no repeated first point.
    const float a = kPi / 3.0f * float(i) + kPi / 6.0f;
    ring->Positions.emplace_back(1.6f * std::cos(a), 1.6f * std::sin(a), 0.0f);
  }
  ring->WidthMultiplier = 0.12f;
  Gradient colors;
  // The first and last colours are equal, so no seam shows where the loop closes. The single alpha
  // key keeps it opaque all round.
  colors.SetKeys({{0.0f, {1.0f, 0.35f, 0.35f, 1}}, {0.5f, {0.3f, 0.8f, 1.0f, 1}}, {1.0f, {1.0f, 0.35f, 0.35f, 1}}},
                 {{0.0f, 1.0f}});
  ring->ColorGradient = colors;
  outline->AddComponent<SandboxMotion>()->SpinDegreesPerSecond = 25.0f;

  GameObject* shell = world.CreateObject("Shell", &root);
  shell->GetTransform().SetLocalPosition({0, -0.6f, 0});
  auto* motion = shell->AddComponent<SandboxMotion>();
  motion->PathAmplitude = {2.4f, 1.6f};
  motion->PathFrequency = {1.9f, 3.1f};
  auto* trail = shell->AddComponent<TrailRenderer>();
  trail->Time = 0.8f;
  trail->MinVertexDistance = 0.05f;
  trail->WidthMultiplier = 0.35f;
  trail->ColorGradient.SetKeys({{0.0f, {1.0f, 0.85f, 0.3f, 1}}, {1.0f, {1.0f, 0.3f, 0.2f, 1}}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  auto* head = shell->AddComponent<SpriteRenderer>();
  // The soft dot reaches 16 px from its centre, so 80 pixels per unit gives a radius of 0.2,
  // slightly wider than the 0.35 trail.
  head->SpriteAsset = Sprite::Create(SoftDotTexture(), "SoftDot", 80.0f);
  head->Color = {1.0f, 0.95f, 0.7f, 1};
  head->SetSortingOrder(2);
}

bool BuildLinesScene(World& world) {
  if (!SandboxReady(world)) return false;
  AddSandboxCamera(world, {0.12f, 0.10f, 0.22f, 1.0f});
  AddLinesContent(world, AddSandboxRoot(world, "Lines", nullptr, {0, 0, 0}));
  return true;
}

}  // namespace pigmenta
