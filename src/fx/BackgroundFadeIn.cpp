/*
 * Fades a card by writing one float of its material each frame from a routine. Starting a fade and
 * SetParams both stop the routine held in fade_ first, so at most one fade drives the values.
 */
#include "fx/BackgroundFadeIn.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

constexpr const char* kTransparency = "_TransparencyCoeff";

}  // namespace

RoutineHandle BackgroundFadeIn::SetBackgroundFadeIn(bool appear) {
  StopRoutine(fade_);
  fade_ = StartRoutine(FadeRoutine(appear));
  return fade_;
}

void BackgroundFadeIn::SetParams(bool appear) {
  StopRoutine(fade_);
  fade_ = {};
  ApplyParams(appear);
}

void BackgroundFadeIn::ApplyParams(bool appear) {
  if (!BackMaterial && MeshRenderer) BackMaterial = MeshRenderer->GetMaterial();
  StartTransparencyValue = CurrentValue = appear ? 0.0f : 1.0f;
  EndTransparencyValue = appear ? 1.0f : 0.0f;
}

Routine BackgroundFadeIn::FadeRoutine(bool appear) {
  co_await NextFrame();
  // The fade that runs is this one (SetBackgroundFadeIn stopped any other), so it keeps going.
  ApplyParams(appear);
  if (BackMaterial) BackMaterial->SetFloat(kTransparency, StartTransparencyValue);
  float elapsed = 0.0f;
  // Steps by time, not by frame count: at speed 2 with 0.125 s frames the factor goes 0, 0.25,
  // 0.5, 0.75, 1. The cap at 1 lets this test meet the end value; speed must be positive or it
  // never does.
  auto shortOfEnd = [&] { return appear ? CurrentValue < EndTransparencyValue : CurrentValue > EndTransparencyValue; };
  while (shortOfEnd()) {
    CurrentValue = Lerp(StartTransparencyValue, EndTransparencyValue, std::min(elapsed, 1.0f));
    if (BackMaterial) BackMaterial->SetFloat(kTransparency, CurrentValue);
    elapsed += static_cast<float>(GetWorld().Time().DeltaTime()) * speed;
    co_await NextFrame();
  }
}

}  // namespace pigmenta
