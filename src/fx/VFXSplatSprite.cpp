/*
 * Runs one splat from its colouring to its return to the pool. OnBeginPlay dresses it and starts
 * the Life routine, which waits, lowers the alpha step by step and hands the object to
 * CustomDestroy. bFadingOut is true for that whole routine, including the fully visible wait, and
 * keeps a second one from starting.
 */
#include "fx/VFXSplatSprite.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {

void VFXSplatSprite::Awake() { SRenderer = GetComponent<SpriteRenderer>(); }

void VFXSplatSprite::OnDisable() { EndLife(); }

void VFXSplatSprite::OnDestroy() { EndLife(); }

// Clears the flag as well, because a stopped routine can't do so itself and the next OnBeginPlay
// would then start no life.
void VFXSplatSprite::EndLife() {
  if (!FadeCoroutine.IsEmpty()) StopRoutine(FadeCoroutine);
  FadeCoroutine = {};
  bFadingOut = false;
}

void VFXSplatSprite::OnBeginPlay(const Color& NewColor) {
  SetupSRenderer(NewColor);
  SetupTransform();
  if (!bFadingOut) FadeCoroutine = StartRoutine(Life());
}

void VFXSplatSprite::SetupSRenderer(const Color& NewColor) {
  SpriteRenderer* renderer = SRenderer.Get();
  if (!renderer || SplatSprites.empty()) return;
  const int pick = GetWorld().Rng().Range(0, static_cast<int>(SplatSprites.size()));
  renderer->SpriteAsset = SplatSprites[static_cast<size_t>(pick)];
  renderer->Color = NewColor;
}

void VFXSplatSprite::SetupTransform() {
  Random& random = GetWorld().Rng();
  Transform& transform = GetTransform();
  transform.SetLocalScale(Vec3(random.Range(MinSizeMod, MaxSizeMod)));
  transform.SetLocalRotation(FromEulerDegrees({0.0f, 0.0f, random.Range(-360.0f, 360.0f)}));
}

Routine VFXSplatSprite::Life() {
  bFadingOut = true;
  // Without this exit the first case would ask for a negative wait, and a zero FadeoutTime would
  // divide by zero below.
  if (Lifetime < FadeoutTime || FadeoutTime <= 0.0f) {
    bFadingOut = false;
    ExtensionMethods::CustomDestroy(&GetGameObject());
    co_return;
  }
  co_await Seconds(Lifetime - FadeoutTime);
  const double start = GetWorld().Time().TimeSinceSceneLoad();
  while (true) {
    const double faded = GetWorld().Time().TimeSinceSceneLoad() - start;
    if (faded > FadeoutTime) {
      bFadingOut = false;
      ExtensionMethods::CustomDestroy(&GetGameObject());
      co_return;
    }
    if (SpriteRenderer* renderer = SRenderer.Get()) {
      // Alpha follows elapsed time, not a step count, so late steps don't stretch the fade: 0.25 s
      // into a 1 s fade gives 0.75.
      renderer->Color.a = 1.0f - static_cast<float>(faded / FadeoutTime);
    }
    co_await Seconds(kFadeStepSeconds);
  }
}

}  // namespace pigmenta
