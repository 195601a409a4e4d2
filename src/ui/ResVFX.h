#pragma once
// ResVFX: a burst of resource icons that scatter from where a reward was earned and fly to
// the resource's counter. Made per use from the template "ResVFX" under the safe area; it
// calls its completion with the resource when the last icon lands (the counter catches up
// then) and destroys itself.
#include <functional>
#include "config/SharedTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace pigmenta {

class Transform;

class ResVFX final : public Component {
  PG_COMPONENT(ResVFX)
 public:
  /// Most clones of the icon (the icon itself flies too).
  static constexpr int32_t MAX_AMOUNT = 10;
  using CompleteCallback = std::function<void(const Resource&)>;

  /// The icon that is shown and cloned.
  Ref<Image> ResImage;
  /// Seconds of the scatter move; grows with each icon, as each adds its delay to it.
  float FirstDuration = 0.35f;
  /// Seconds of the flight to the counter, and of each half of the arrival bump.
  float SecondDuration = 0.45f;
  float ScaleDur = 0.08f;
  /// Extra seconds of delay per icon.
  float ElementDelay = 0.05f;
  /// Icons still flying, minus one.
  int32_t CurrAmount = 0;
  ::pigmenta::Resource Resource;
  CompleteCallback OnCompleteAction;

  /// Starts the burst: amount / 3 clones (10 above an amount of 32) plus the icon itself.
  /// Without a destination the icons gather where they scattered.
  void Init(const ::pigmenta::Resource& res, Transform* destination, CompleteCallback onComplete);
  /// How many icons a burst of `amount` flies (clones and the icon).
  static int32_t IconCount(int32_t amount);

 private:
  void StartMovingToDestination(GameObject& element, Transform* destination, float currDelay);
  void OnTweenerComplete(GameObject& element);
  void PlaySound();
};

}  // namespace pigmenta
