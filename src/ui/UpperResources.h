#pragma once
// UpperResources: the gem and health counters at the top of the screen. They follow the
// wallet's change announcements; rewards that fly in (ResVFX) change the wallet silently and
// update the counter through UpdateResources when the icons land.
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

class HealthUI;
class Transform;

class UpperResources final : public Component {
  PG_COMPONENT(UpperResources)
 public:
  /// Anchored y of the counters shown / hidden, canvas units, and the slide's seconds.
  static constexpr float kShownY = -35.0f;
  static constexpr float kHiddenY = 300.0f;
  static constexpr float kSlideSeconds = 0.7f;

  /// The icons rewards fly to.
  Ref<RectTransform> HealthImage;
  Ref<RectTransform> GemsImage;
  Ref<::pigmenta::HealthUI> HealthUI;
  Ref<Label> GemsLabel;
  bool IsShown = true;

  Transform* HealthTransform() const;
  Transform* GemsTransform() const;

  /// Shows the wallet's health and gems and follows its changes.
  void Init();
  void OnDestroy() override;
  /// A reward `res` has landed on its counter: the gems counter adds it (up to the wallet),
  /// the lives counter re-reads the wallet; "Whonr Res Type!" for another type.
  void UpdateResources(const Resource& res);
  /// Slides the counters in or out; nothing when they already are in that state.
  void SetShow(bool isShow);

 private:
  void OnChangeRes(const Resource& res);
  void ShowHealth(int32_t amount);
  void ShowGems(int32_t amount);

  int32_t shownGems_ = 0;  // what the label says; rewards still flying are not in it yet
  Connection changeConnection_;
};

}  // namespace pigmenta
