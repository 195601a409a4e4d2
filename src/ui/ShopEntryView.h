#pragma once
// ShopEntryView: one entry of the shop, a fixed list of resources for a rewarded video. It
// shows the amount and icon of the first reward; its button runs the common video flow,
// and a watched video puts the whole list in the wallet (unannounced) before the
// resources-received popup opens, whose close flies the first reward to its counter.
// Closing the video early pays nothing and leaves the shop as it was.
#include <string_view>
#include "config/SettingsRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PulseAnimation.h"
#include "ui/VideoOffer.h"

namespace pigmenta {

class ShopEntryView final : public Component {
  PG_COMPONENT(ShopEntryView)
 public:
  static constexpr std::string_view AdPlacement = "get_shop_entry";

  Ref<Image> BcgrImage;
  Ref<GameObject> GemsImage;
  Ref<GameObject> HealthImage;
  Ref<Label> RewardLabel;
  Ref<Button> BuyButton;
  /// Hidden on video entries.
  Ref<Label> PriceLabel;
  /// The video badge, shown on video entries.
  Ref<GameObject> AdsImage;
  Ref<GameObject> PriceContainer;
  Ref<CanvasGroup> CanvasG;
  Ref<PulseAnimation> BuyAnimator;
  ::pigmenta::ShopEntryInfo ShopEntryInfo;

  /// Shows `info`; a video entry (`isForAds`) binds its button to the video.
  void Init(const ::pigmenta::ShopEntryInfo& info, bool isForAds);
  bool IsVideoPending() const { return video_.IsPending(); }

 private:
  void OnBuyClicked();
  void OnVideoFinished(bool rewarded);

  VideoOffer video_;
  Connection buyConnection_;
};

}  // namespace pigmenta
