/*
 * Flies a burst of icons and reports once when it is over. Init clones the icon and starts one
 * tween chain per icon; each finished chain calls OnTweenerComplete, which counts down CurrAmount
 * until the last one runs the callback, plays the sound and destroys the object.
 */
#include "ui/ResVFX.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "services/SoundManager.h"
#include "ui/GameRootAccess.h"

namespace pigmenta {

PG_REFLECT(ResVFX, PG_FIELD(ResImage), PG_FIELD(FirstDuration), PG_FIELD(SecondDuration), PG_FIELD(ScaleDur),
           PG_FIELD(ElementDelay), PG_FIELD(CurrAmount), PG_FIELD(Resource))
PG_EXPORT_COMPONENT(ResVFX)

int32_t ResVFX::IconCount(int32_t amount) { return (amount <= 32 ? std::max(0, amount) / 3 : MAX_AMOUNT) + 1; }

void ResVFX::Init(const ::pigmenta::Resource& res, Transform* destination, CompleteCallback onComplete) {
  Resource = res;
  OnCompleteAction = std::move(onComplete);
  Image* icon = ResImage.Get();
  if (!icon) {
    // Nothing to fly: the counter still has to catch up.
    if (OnCompleteAction) OnCompleteAction(Resource);
    GetWorld().Destroy(&GetGameObject());
    return;
  }
  const char* spriteName = res.Type == ResType::HEALTH ? "HEALTH" : "GEMS";
  if (auto sprite = UISprite(GetWorld(), spriteName)) icon->SpriteAsset = std::move(sprite);
  // An amount of 10 gives 3 clones, 32 and above give 10, and 0 gives none, so the icon flies
  // alone.
  const int32_t clones = IconCount(res.Value()) - 1;
  CurrAmount = clones;
  float delay = 0.0f;
  for (int32_t i = 0; i < clones; ++i) {
    GameObject* clone = Instantiate(icon->GetGameObject(), &GetTransform());
    if (clone) StartMovingToDestination(*clone, destination, delay);
    delay += ElementDelay;
  }
  // The original goes last, so the clones are copied before its own chain exists.
  StartMovingToDestination(icon->GetGameObject(), destination, delay);
}

void ResVFX::StartMovingToDestination(GameObject& element, Transform* destination, float currDelay) {
  Random& rng = GetWorld().Rng();
  // The field itself changes, so scatter times add up: leaving out the random part, delays of 0,
  // 0.05 and 0.1 give 0.35, 0.40 and 0.50.
  FirstDuration += rng.Range(-0.1f, 0.1f) + currDelay;
  const Vec3 start = element.GetTransform().LocalPosition();
  const Vec3 scatter(start.x + rng.Range(-250.0f, 250.0f), start.y + rng.Range(-200.0f, -50.0f), 0.0f);
  Sequence sequence = CreateSequence(element);
  sequence.Append(TweenLocalMove(element, scatter, FirstDuration).SetEase(Ease::OutSine)).AppendInterval(currDelay);
  // The destination is read now, not when the flight begins.
  if (destination) sequence.Append(TweenMove(element, destination->Position(), SecondDuration));
  sequence.Append(TweenScale(element, 1.3f, ScaleDur)).Append(TweenScale(element, 1.0f, ScaleDur));
  Ref<ResVFX> self(this);
  Ref<GameObject> icon(&element);
  sequence.OnComplete([self, icon] {
    if (ResVFX* effect = self.Get(); effect && icon) effect->OnTweenerComplete(*icon.Get());
  });
}

void ResVFX::OnTweenerComplete(GameObject& element) {
  element.SetActive(false);
  // With 3 clones the count starts at 3 and four landings take it to 2, 1, 0 and -1; only the
  // fourth continues.
  if (--CurrAmount >= 0) return;
  if (OnCompleteAction) {
    OnCompleteAction(Resource);
  } else {
    LogError("Callback is null");
  }
  PlaySound();
  GetWorld().Destroy(&GetGameObject());
}

void ResVFX::PlaySound() {
  if (SoundManager* sound = GetWorld().Services().Get<SoundManager>()) sound->PlaySound(SoundType::RES_ADDED);
}

}  // namespace pigmenta
