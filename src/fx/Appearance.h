#pragma once
// Appearance: the phases of a picture's artwork mesh. Its renderer switches between the
// build-up, wave, tinted background, full-colour and leave materials; each switch copies
// the template material, stamps it with the phase's start time (time since scene load)
// and parameters, and the material's shader animates from there. The background card
// fades with it through BackgroundFadeIn.
//
// Timeline of SetAppear with the construction values: one frame, then the build-up for
// Distance / Speed.x (2 s), the wave (OnAppearSet) for 1 s, then AppearComplete
// (OnAppearComplete). SetAppear and SetDisappear each stop the running phase first.

#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "fx/BackgroundFadeIn.h"
#include "services/SoundType.h"

namespace pigmenta {

class Material;

class Appearance final : public Component {
  PG_COMPONENT(Appearance)

 public:
  /// Draws the artwork mesh; its object is hidden from creation until the build-up starts.
  Ref<::pigmenta::MeshRenderer> MeshRenderer;
  /// Fader of the picture's background card.
  Ref<::pigmenta::BackgroundFadeIn> BackgroundFadeIn;
  /// Template materials (shared; each phase draws with a copy, ArtBGMaterial excepted).
  std::shared_ptr<Material> AppearMaterial;
  std::shared_ptr<Material> WaveMaterial;
  std::shared_ptr<Material> ArtBGMaterial;
  std::shared_ptr<Material> DisappearMaterial;
  /// Full-colour material; also the shared material of the broken pieces.
  std::shared_ptr<Material> PolyPieceMaterial;
  /// Tint of ArtBGMaterial and of the wave ("_TintColor"); set before the first frame.
  Color BackgroundTintColor = Color::White();
  /// Minimum and maximum speed of the build-up, world units per second.
  Vec2 Speed{10.0f, 60.0f};
  float SpeedByDistanceCoef = 25.0f;
  /// Distance (world units) the triangles fly in from; Distance / Speed.x is the build-up's length.
  float Distance = 20.0f;
  /// Point of the picture (local units) the build-up spreads from.
  Vec2 AppearOrigin{0.0f, 0.0f};
  float SpeedCoef = 1.0f;
  /// Turn of each triangle during the build-up, degrees.
  float Rotation = 360.0f;
  /// 1: a triangle turns while it flies; 0: it lands first and then turns; -1: turns, then flies.
  int32_t RotateMoveOrder = 1;
  /// Point of the picture (local units) the wave spreads from.
  Vec2 WaveOrigin{0.0f, 0.0f};
  /// World units per second the wave front travels.
  float SpreadSpeed = 10.0f;
  /// Seconds one wave takes to pass a point.
  float WaveDuration = 0.25f;
  int32_t Waves = 1;
  /// Lower and upper scale of a triangle as a wave passes.
  Vec2 MinMax{1.0f, 1.05f};
  /// The artwork has fully appeared.
  Event<> OnAppearComplete;
  /// The build-up has ended and the wave begins.
  Event<> OnAppearSet;
  /// The appearance runs for a playable level (the level always passes true).
  bool IsGameMode = false;

  void Awake() override;
  /// Takes this picture's copy of ArtBGMaterial, tinted, hatched when the pattern assist is on.
  void Start() override;
  /// Shows or hides the pattern assist's hatch on the artwork now (PatternAssist.h).
  void ShowPatternAssist(bool on);

  /// Starts the build-up: LEVEL_APPEAR, the background fade-in and the appear routine,
  /// stopping any phase that runs. `isGameMode` false keeps the artwork in its build-up
  /// material afterwards (no wave, no tinted background).
  void SetAppear(bool isGameMode);
  /// The full-colour reveal of a solved level: light rays, PolyPieceMaterial and a punch of scale.
  void SetPulse();
  /// The leave animation: LEVEL_DISAPPEAR, the disappear material and the background
  /// fade-out; `onLevelDisappear` (may be empty) runs 1.5 s after the fade has ended.
  void SetDisappear(std::function<void()> onLevelDisappear);
  /// Takes the light-rays effect from the pool below the picture; nothing when the pool
  /// or its entry is missing.
  void SpawnVFX();
  /// Raises OnAppearComplete, then in game mode switches to ArtBGMaterial itself.
  void AppearComplete();

 private:
  Routine AppearRoutine();
  Routine DisappearRoutine(std::function<void()> onLevelDisappear);
  Routine DisappearMaterialStep();
  /// The renderer's material becomes a copy of `source`, stamped with the time now; nullptr
  /// (and a line) when the renderer or `source` is missing.
  std::shared_ptr<Material> UseCopyOf(const std::shared_ptr<Material>& source, const char* what);
  void PlaySound(SoundType sound) const;
};

PG_REFLECT(Appearance, PG_FIELD(MeshRenderer), PG_FIELD(BackgroundFadeIn), PG_FIELD(AppearMaterial),
           PG_FIELD(WaveMaterial), PG_FIELD(ArtBGMaterial), PG_FIELD(DisappearMaterial), PG_FIELD(PolyPieceMaterial),
           PG_FIELD(BackgroundTintColor), PG_FIELD(Speed), PG_FIELD(SpeedByDistanceCoef), PG_FIELD(Distance),
           PG_FIELD(AppearOrigin), PG_FIELD(SpeedCoef), PG_FIELD(Rotation), PG_FIELD(RotateMoveOrder),
           PG_FIELD(WaveOrigin), PG_FIELD(SpreadSpeed), PG_FIELD(WaveDuration), PG_FIELD(Waves), PG_FIELD(MinMax),
           PG_FIELD(IsGameMode))

}  // namespace pigmenta
