#include "fx/Appearance.h"

#include <string>

#include "common/Constants.h"
#include "config/ColorParser.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "services/SoundManager.h"
#include "services/TheObjectPool.h"

namespace pigmenta {
namespace {

// Where the light rays of the wave and the reveal appear, relative to the picture: a little
// below its centre and in front of it (the camera looks along +z).
constexpr Vec3 kRaysOffset{0.0f, -1.0f, -2.0f};
constexpr float kWaveSeconds = 1.0f;
// The disappear material lets every triangle go within this long of its start (its shader's
// last triangle starts at 0.35 s and takes 0.65 s), plus the frame it starts late.
constexpr double kDisappearSeconds = 1.05;
constexpr Vec3 kPulsePunch{0.2f, 0.2f, 0.2f};
constexpr float kPulseSeconds = 1.5f;

/// The scheme's level tint, empty when there is no configuration or scheme colour.
std::string SchemeLevelTint(const World& world) {
  const ConfigManager* config = world.Services().Get<ConfigManager>();
  if (!config || !config->GeneralSettings) return {};
  return config->GeneralSettings->UIColorScheme.DefaultLevelBGColor;
}

}  // namespace

void Appearance::Awake() {
  if (::pigmenta::MeshRenderer* renderer = MeshRenderer.Get()) renderer->GetGameObject().SetActive(false);
}

void Appearance::Start() {
  const std::string tint = SchemeLevelTint(GetWorld());
  if (!tint.empty()) {
    BackgroundTintColor = ColorParser::Parse(tint);
    if (ArtBGMaterial) {
      ArtBGMaterial = ArtBGMaterial->Copy();
      ArtBGMaterial->SetColor("_TintColor", BackgroundTintColor);
    }
  } else if (ArtBGMaterial) {
    BackgroundTintColor = ArtBGMaterial->GetColor("_TintColor");
  }
}

void Appearance::SetAppear(bool isGameMode) {
  PlaySound(SoundType::LEVEL_APPEAR);
  IsGameMode = isGameMode;
  StopAllRoutines();
  if (BackgroundFadeIn) BackgroundFadeIn->SetBackgroundFadeIn(true);
  StartRoutine(AppearRoutine());
}

void Appearance::SetPulse() {
  SpawnVFX();
  UseCopyOf(PolyPieceMaterial, "PolyPieceMaterial");
  if (::pigmenta::MeshRenderer* renderer = MeshRenderer.Get()) {
    TweenPunchScale(renderer->GetTransform(), kPulsePunch, kPulseSeconds, 1, 1.0f);
  }
}

void Appearance::SetDisappear(std::function<void()> onLevelDisappear) {
  PlaySound(SoundType::LEVEL_DISAPPEAR);
  StopAllRoutines();
  if (::pigmenta::MeshRenderer* renderer = MeshRenderer.Get()) KillTweens(renderer->GetTransform());
  StartRoutine(DisappearRoutine(std::move(onLevelDisappear)));
}

void Appearance::SpawnVFX() {
  // The pool logs an unknown tag itself; a missing pool means a scene without effects.
  if (!TheObjectPool::Exist()) return;
  const Transform& transform = GetTransform();
  TheObjectPool::Get(Constants::VFXUIDs::LightRaysGlow, transform.Position() + kRaysOffset, transform.Rotation());
}

void Appearance::AppearComplete() {
  OnAppearComplete.Raise();
  if (IsGameMode && MeshRenderer && ArtBGMaterial) MeshRenderer->SetSharedMaterial(ArtBGMaterial);
}

Routine Appearance::AppearRoutine() {
  co_await NextFrame();
  if (auto material = UseCopyOf(AppearMaterial, "AppearMaterial")) {
    material->SetFloat("_MinSpeed", Speed.x);
    material->SetFloat("_MaxSpeed", Speed.y);
    material->SetFloat("_SpeedCoefByDistance", SpeedByDistanceCoef);
    material->SetFloat("_Distance", Distance);
    material->SetFloat("_OriginX", AppearOrigin.x);
    material->SetFloat("_OriginY", AppearOrigin.y);
    material->SetFloat("_SpeedCoef", SpeedCoef);
    material->SetFloat("_Rotation", Rotation);
    material->SetFloat("_RotateAndMoveOrder", static_cast<float>(RotateMoveOrder));
  }
  if (::pigmenta::MeshRenderer* renderer = MeshRenderer.Get()) renderer->GetGameObject().SetActive(true);
  // A zero minimum speed would never land; the build-up then ends at once.
  co_await Seconds(Speed.x > 0.0f ? Distance / Speed.x : 0.0);

  SpawnVFX();
  if (IsGameMode) {
    if (auto material = UseCopyOf(WaveMaterial, "WaveMaterial")) {
      material->SetFloat("_OriginX", WaveOrigin.x);
      material->SetFloat("_OriginY", WaveOrigin.y);
      material->SetFloat("_SpreadSpeed", SpreadSpeed);
      material->SetFloat("_Min", MinMax.x);
      material->SetFloat("_Max", MinMax.y);
      material->SetFloat("_WaveDuration", WaveDuration);
      material->SetFloat("_Waves", static_cast<float>(Waves));
      material->SetColor("_TintColor", BackgroundTintColor);
    }
  }
  OnAppearSet.Raise();
  co_await Seconds(kWaveSeconds);
  AppearComplete();
}

Routine Appearance::DisappearMaterialStep() {
  co_await NextFrame();
  UseCopyOf(DisappearMaterial, "DisappearMaterial");
}

Routine Appearance::DisappearRoutine(std::function<void()> onLevelDisappear) {
  const double startedAt = GetWorld().Time().gameTime;
  StartRoutine(DisappearMaterialStep());
  if (BackgroundFadeIn) co_await WaitFor(BackgroundFadeIn->SetBackgroundFadeIn(false));
  // The level moves on as soon as the last triangle has gone: waiting longer only shows the
  // player an empty backdrop.
  const double left = kDisappearSeconds - (GetWorld().Time().gameTime - startedAt);
  if (left > 0.0) co_await Seconds(left);
  if (onLevelDisappear) onLevelDisappear();
}

std::shared_ptr<Material> Appearance::UseCopyOf(const std::shared_ptr<Material>& source, const char* what) {
  ::pigmenta::MeshRenderer* renderer = MeshRenderer.Get();
  if (!renderer) {
    LogError("{0} Appearance has no MeshRenderer", GetGameObject().Name());
    return nullptr;
  }
  if (!source) {
    LogError("{0} Appearance {1} is not set", GetGameObject().Name(), what);
    return nullptr;
  }
  auto copy = source->Copy();
  copy->SetFloat("_StartTime", static_cast<float>(GetWorld().Time().TimeSinceSceneLoad()));
  renderer->SetSharedMaterial(copy);
  return copy;
}

void Appearance::PlaySound(SoundType sound) const {
  if (SoundManager* manager = SoundManager::OfGame()) manager->PlaySound(sound);
}

}  // namespace pigmenta
