/*
 * Shows the gems of a finished series and pays the same amount again for a rewarded video. Init
 * takes the amount and binds the buttons; a tap on the video button sends a request through
 * video_, and its callbacks credit the gems, close the panel or give the button back. They hold a
 * Ref, as the panel may be gone when they run.
 */
#include "ui/panels/GemsForSeriesPanel.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"

namespace pigmenta {

PG_REFLECT(GemsForSeriesPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage),
           PG_FIELD(CloseButton), PG_FIELD(GemsText), PG_FIELD(AdsButton), PG_FIELD(Gems))
PG_EXPORT_COMPONENT(GemsForSeriesPanel)

void GemsForSeriesPanel::Init(int32_t gemsForSeries) {
  Gems = gemsForSeries;
  if (Label* text = GemsText.Get()) text->SetText(std::to_string(Gems));
  if (Button* ads = AdsButton.Get()) adsConnection_ = ads->OnClick.Connect([this] { OnAdsClicked(); });
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
}

void GemsForSeriesPanel::OnAdsClicked() {
  Button* ads = AdsButton.Get();
  if (!CanClose() || !ads) return;
  Ref<GemsForSeriesPanel> self(this);
  auto close = [self] {
    if (GemsForSeriesPanel* panel = self.Get()) panel->Close();
  };
  const bool started = video_.Request(
      GetWorld(), AdPlacement, VideoOffer::PreviewOf(Resource(ResType::GEMS, Gems)),
      {.finished =
           [self, close](bool rewarded) {
             GemsForSeriesPanel* panel = self.Get();
             if (!panel) return;
             if (ResourcesManager* wallet = GameResources(); wallet && rewarded) wallet->AddGems(panel->Gems, true);
             close();
           },
       .dismissed = close,
       .unavailable =
           [self] {
             GemsForSeriesPanel* panel = self.Get();
             // With no video available the panel stays open and the button can be pressed again.
             if (Button* button = panel ? panel->AdsButton.Get() : nullptr) button->Interactable = true;
           }});
  // The button is disabled only when the request has started; a refused one leaves it usable.
  if (started) ads->Interactable = false;
}

}  // namespace pigmenta
