/*
 * Registers the effect component types through one explicit call per type. ExclamationVFX.h only
 * forward-declares Label and CanvasGroup, which its reflected fields refer to, so the UI headers
 * are included here to supply the full types.
 */
#include "fx/FxComponents.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "fx/Appearance.h"
#include "fx/BackgroundFadeIn.h"
#include "fx/CameraGradientBGAnim.h"
#include "fx/CameraGradientBackground.h"
#include "fx/CameraShake.h"
#include "fx/ColorFromSettings.h"
#include "fx/ExclamationVFX.h"
#include "fx/ScaleTrembling.h"
#include "fx/UIBackgroundImage.h"
#include "fx/VFXDebris.h"
#include "fx/VFXDestroyAfterPlay.h"
#include "fx/VFXSplatParticles.h"
#include "fx/VFXSplatSprite.h"

namespace pigmenta {

// Each type is named at compile time, so its own header must be included above; a type left out of
// this list is not registered by this function.
void RegisterFxComponents() {
  RegisterFloorComponent<Appearance>();
  RegisterFloorComponent<BackgroundFadeIn>();
  RegisterFloorComponent<CameraGradientBGAnim>();
  RegisterFloorComponent<CameraGradientBackground>();
  RegisterFloorComponent<CameraShake>();
  RegisterFloorComponent<ColorFromSettings>();
  RegisterFloorComponent<ExclamationVFX>();
  RegisterFloorComponent<ScaleTrembling>();
  RegisterFloorComponent<UIBackgroundImage>();
  RegisterFloorComponent<VFXDebris>();
  RegisterFloorComponent<VFXDestroyAfterPlay>();
  RegisterFloorComponent<VFXSplatParticles>();
  RegisterFloorComponent<VFXSplatSprite>();
}

}  // namespace pigmenta
