#pragma once
// VFXSplatSprite: one paint splat, on the pooled templates "VFXSplatSprite" and
// "VFXSplatSpriteCannon". A debris particle that lands on a splat plane takes one from the
// pool (VFXSplatParticles) and starts it in the piece's colour: a random shape, size and
// turn; it stays fully visible until FadeoutTime before the end of its Lifetime, fades out
// in 0.05 s steps and goes back to its pool.

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/SpriteField.h"

namespace pigmenta {

class VFXSplatSprite final : public Component {
  PG_COMPONENT(VFXSplatSprite)
 public:
  /// Seconds between two steps of the fade.
  static constexpr float kFadeStepSeconds = 0.05f;

  /// Total life of a splat, seconds.
  float Lifetime = 2.0f;
  /// The last part of its life, during which it fades, seconds.
  float FadeoutTime = 1.0f;
  /// Smallest and largest scale.
  float MinSizeMod = 0.8f;
  float MaxSizeMod = 1.5f;
  /// Splat shapes to choose from.
  std::vector<std::shared_ptr<Sprite>> SplatSprites;
  /// The renderer on this object, cached when created.
  Ref<SpriteRenderer> SRenderer;
  /// The life routine runs.
  bool bFadingOut = false;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Shows the splat in `NewColor` with a fresh shape, size and turn, and starts its life
  /// unless it is already running.
  void OnBeginPlay(const Color& NewColor);
  /// A random shape of SplatSprites tinted `NewColor` (nothing without a renderer or shapes).
  void SetupSRenderer(const Color& NewColor);
  /// A random scale in [MinSizeMod, MaxSizeMod] and a random turn about z.
  void SetupTransform();

 private:
  Routine Life();
  void EndLife();

  RoutineHandle FadeCoroutine;
};

PG_REFLECT(VFXSplatSprite, PG_FIELD(Lifetime), PG_FIELD(FadeoutTime), PG_FIELD(MinSizeMod), PG_FIELD(MaxSizeMod),
           PG_FIELD(SplatSprites), PG_FIELD(SRenderer), PG_FIELD(bFadingOut))

}  // namespace pigmenta
