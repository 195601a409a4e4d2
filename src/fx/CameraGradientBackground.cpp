/*
 * Draws a two-colour vertical gradient behind the scene on a quad parented to the camera. Awake
 * builds the quad and gives it its own material; SwitchColors then either sets both colours at
 * once or starts a routine that blends to them. The current colour pair is a blend's starting
 * point, and bSwitching admits one timed blend at a time.
 */
#include "fx/CameraGradientBackground.h"

#include <algorithm>
#include <cmath>

#include "config/ColorParser.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

constexpr float kDefaultsSwitchSeconds = 1.0f;

std::shared_ptr<Mesh> GradientQuad(float w, float h) {
  auto mesh = std::make_shared<Mesh>("Gradient Plane");
  mesh->SetPositions({{-w, h, 1.0f}, {w, h, 1.0f}, {-w, -h, 1.0f}, {w, -h, 1.0f}});
  const Color colors[4] = {Color::White(), Color::White(), Color::Black(), Color::Black()};
  mesh->SetColors(colors);
  mesh->SetUv(0, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
  mesh->SetIndices({0, 1, 2, 1, 3, 2});
  return mesh;
}

std::array<Color, 2> DefaultColors(const World& world) {
  if (const ConfigManager* config = world.Services().Get<ConfigManager>()) return config->GetDefaultColors();
  return {Color::White(), Color::White()};
}

}  // namespace

void CameraGradientBackground::Awake() {
  const Camera* camera = GetComponent<Camera>();
  if (!camera) {
    LogError("CameraGradientBackground must be attached to the Camera!");
    return;
  }
  GradientLayer = std::clamp(GradientLayer, 0, 31);
  const float far = camera->FarClipPlane;
  // The full view height at depth far - 1, which GradientQuad takes as a half extent, so the quad
  // is twice the view each way. With far 101 and a 90 degree field, h is 200 and the quad 400
  // high. Aspect is read once; the spare width covers a later aspect up to twice as wide.
  const float h = (far - 1.0f) * 2.0f * std::tan(camera->FieldOfView * 0.5f * 0.017453292f);
  const float w = camera->Aspect() * h;

  GameObject* plane = GetWorld().CreateObject("Gradient Plane", &GetTransform());
  plane->SetLayer(GradientLayer);
  // The quad's vertices have local z 1, so they end up at depth far - 1, just inside the far
  // plane.
  plane->GetTransform().SetLocalPosition({0.0f, 0.0f, far - 2.0f});
  plane->AddComponent<MeshFilter>()->SetSharedMesh(GradientQuad(w, h));
  auto* renderer = plane->AddComponent<::pigmenta::MeshRenderer>();
  if (Mat) {
    MatInstance = Mat->Copy();
    renderer->SetSharedMaterial(MatInstance);
  }
  plane_ = renderer;
  CurrentTopColor = CurrentBottomColor = Color::White();
  UpdateMaterial(CurrentTopColor, CurrentBottomColor);
}

void CameraGradientBackground::SwitchColors(Color newTopColor, Color newBottomColor, float switchTime) {
  if (switchTime <= 0.0f) {
    CurrentTopColor = newTopColor;
    CurrentBottomColor = newBottomColor;
    UpdateMaterial(CurrentTopColor, CurrentBottomColor);
    return;
  }
  // A timed switch asked for during a blend is dropped, not queued, so callers have to wait the
  // blend out.
  if (bSwitching) {
    LogError("{0} Trying to swith colors while other switch is in progress!", GetGameObject().Name());
    return;
  }
  bSwitching = true;
  StartRoutine(Blend(newTopColor, newBottomColor, switchTime));
}

void CameraGradientBackground::SwitchColors(std::string_view topColorString, std::string_view bottomColorString,
                                            float switchTime) {
  // One empty string is enough to replace both colours, and switchTime is then ignored.
  if (topColorString.empty() || bottomColorString.empty()) {
    const std::array<Color, 2> defaults = DefaultColors(GetWorld());
    SwitchColors(defaults[0], defaults[1], kDefaultsSwitchSeconds);
    return;
  }
  SwitchColors(ColorParser::Parse(topColorString), ColorParser::Parse(bottomColorString), switchTime);
}

Routine CameraGradientBackground::Blend(Color top, Color bottom, float switchTime) {
  float elapsed = 0.0f;
  // The current colours keep their start values until the end, since each step interpolates from
  // them; storing steps there would bend the linear blend.
  while (elapsed < switchTime) {
    const float t = elapsed / switchTime;
    UpdateMaterial(LerpColor(CurrentTopColor, top, t), LerpColor(CurrentBottomColor, bottom, t));
    co_await NextFrame();
    elapsed += static_cast<float>(GetWorld().Time().DeltaTime());
  }
  CurrentTopColor = top;
  CurrentBottomColor = bottom;
  UpdateMaterial(top, bottom);
  bSwitching = false;
}

void CameraGradientBackground::UpdateMaterial(const Color& top, const Color& bottom) {
  if (!MatInstance) return;
  MatInstance->SetColor("_TopColor", top);
  MatInstance->SetColor("_BottomColor", bottom);
}

}  // namespace pigmenta
