/*
 * Offers a fixed number of gems for a rewarded video and pays them out once the video reports a
 * reward. Init settles the amount and binds the two buttons; a tap on the video button passes the
 * offer to video_, whose callbacks later credit the gems and close the panel. Those callbacks hold
 * a Ref and look the panel up again, because it may be gone by the time they run.
 */
#include "ui/panels/FreeGemsPanel.h"

#include <string>

#include "config/ConfigManager.h"
#include "engine/reflect/Reflect.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"

namespace pigmenta {

PG_REFLECT(FreeGemsPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(AdsButton), PG_FIELD(GemsAmountLabel), PG_FIELD(Gems))
PG_EXPORT_COMPONENT(FreeGemsPanel)

void FreeGemsPanel::Init() {
  const ConfigManager* config = GameConfig();
  // Without a config the panel still makes its offer, with the fallback amount.
  Gems = config ? config->GetGemsForAd() : ConfigManager::kGemsForAdFallback;
  if (Label* amount = GemsAmountLabel.Get()) amount->SetText("x" + std::to_string(Gems));
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
  if (Button* ads = AdsButton.Get()) adsConnection_ = ads->OnClick.Connect([this] { OnAdsClicked(); });
}

void FreeGemsPanel::OnAdsClicked() {
  if (!CanClose()) return;
  Ref<FreeGemsPanel> self(this);
  auto close = [self] {
    if (FreeGemsPanel* panel = self.Get()) panel->Close();
  };
  video_.Request(GetWorld(), AdPlacement, VideoOffer::PreviewOf(Resource(ResType::GEMS, Gems)),
                 {.finished =
                      [self, close](bool rewarded) {
                        FreeGemsPanel* panel = self.Get();
                        if (!panel) return;
                        // A video that finishes without a reward pays nothing, yet the panel still
                        // closes.
                        if (ResourcesManager* wallet = GameResources(); wallet && rewarded) wallet->AddGems(panel->Gems, true);
                        close();
                      },
                  .dismissed = close,
                  .unavailable = nullptr});
}

}  // namespace pigmenta
