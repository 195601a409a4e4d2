/*
 * Shows one shop entry and pays it out after a video. Init stores the entry and binds the button,
 * a click asks VideoOffer for a video, and its finished callback leads to OnVideoFinished, which
 * pays from the stored copy. That copy must therefore stay unchanged while a video is pending.
 */
#include "ui/ShopEntryView.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(ShopEntryView, PG_FIELD(BcgrImage), PG_FIELD(GemsImage), PG_FIELD(HealthImage), PG_FIELD(RewardLabel),
           PG_FIELD(BuyButton), PG_FIELD(PriceLabel), PG_FIELD(AdsImage), PG_FIELD(PriceContainer), PG_FIELD(CanvasG),
           PG_FIELD(BuyAnimator), PG_FIELD(ShopEntryInfo))
PG_EXPORT_COMPONENT(ShopEntryView)

void ShopEntryView::Init(const ::pigmenta::ShopEntryInfo& info, bool isForAds) {
  ShopEntryInfo = info;
  // An entry without rewards keeps its info but shows nothing new and binds no button.
  if (info.Reward.empty()) return;
  const Resource& first = info.Reward.front();
  if (Label* reward = RewardLabel.Get()) reward->SetText(std::to_string(first.Value()));
  if (isForAds) {
    if (Label* price = PriceLabel.Get()) price->GetGameObject().SetActive(false);
    if (GameObject* badge = AdsImage.Get()) badge->SetActive(true);
    if (Button* buy = BuyButton.Get()) buyConnection_ = buy->OnClick.Connect([this] { OnBuyClicked(); });
    if (PulseAnimation* pulse = BuyAnimator.Get()) pulse->SetEnabled(true);
  }
  // There are two icons: any first reward other than gems shows the health one.
  const bool gems = first.Type == ResType::GEMS;
  if (GameObject* icon = GemsImage.Get()) icon->SetActive(gems);
  if (GameObject* icon = HealthImage.Get()) icon->SetActive(!gems);
}

void ShopEntryView::OnBuyClicked() {
  // The button stays enabled; a tap while any video is pending is refused by the offer.
  if (ShopEntryInfo.Reward.empty()) return;
  // The entry may be destroyed while the video plays; the callback then finds null and does
  // nothing.
  Ref<ShopEntryView> self(this);
  video_.Request(GetWorld(), AdPlacement, VideoOffer::PreviewOf(ShopEntryInfo.Reward.front()),
                 {.finished =
                      [self](bool rewarded) {
                        if (ShopEntryView* view = self.Get()) view->OnVideoFinished(rewarded);
                      },
                  .dismissed = nullptr,
                  .unavailable = nullptr});
}

void ShopEntryView::OnVideoFinished(bool rewarded) {
  // A video that was not watched to its reward ends here, with wallet and popup untouched.
  if (!rewarded) return;
  // In the wallet before the popup opens; the counter catches up when the popup's icons land.
  if (ResourcesManager* wallet = GameResources()) wallet->AddResList(&ShopEntryInfo.Reward, true);
  if (UIManager* ui = GameUI()) ui->ShowResourcesAddedPanel(ShopEntryInfo.Reward);
}

}  // namespace pigmenta
