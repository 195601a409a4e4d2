#pragma once
// BackgroundFadeIn: fades a picture's background card in or out by its material's
// "_TransparencyCoeff", linearly over 1 / speed seconds, alongside the artwork's phases.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Material;

class BackgroundFadeIn final : public Component {
  PG_COMPONENT(BackgroundFadeIn)

 public:
  /// The background card's renderer (set in the template).
  Ref<::pigmenta::MeshRenderer> MeshRenderer;
  /// Fades per second; a fade lasts 1 / speed seconds.
  float speed = 1.0f;
  /// The renderer's own copy of its material, made on first use.
  std::shared_ptr<Material> BackMaterial;
  float StartTransparencyValue = 0.0f;
  float EndTransparencyValue = 1.0f;
  float CurrentValue = 0.0f;

  /// Starts the fade in (`appear`) or out, after one frame; cuts a running fade short.
  /// Returns the routine so a caller can wait for it.
  RoutineHandle SetBackgroundFadeIn(bool appear);
  /// Stops the running fade and sets the start, current and end values for `appear`;
  /// makes BackMaterial on first use (nothing to fade without a renderer).
  void SetParams(bool appear);

 private:
  Routine FadeRoutine(bool appear);
  void ApplyParams(bool appear);

  RoutineHandle fade_;
};

PG_REFLECT(BackgroundFadeIn, PG_FIELD(MeshRenderer), PG_FIELD(speed), PG_FIELD(BackMaterial),
           PG_FIELD(StartTransparencyValue), PG_FIELD(EndTransparencyValue), PG_FIELD(CurrentValue))

}  // namespace pigmenta
