/*
 * Offers one life for gems or for a rewarded video and shows the time until the next refill. Init
 * binds the buttons, shows the price and starts a routine that refreshes the countdown every
 * second. The gems path raises an event on the UI manager, while the video path credits the life
 * itself in the video's callback; both end by closing the panel. Both paths do nothing while
 * CanClose refuses.
 */
#include "ui/panels/GetHealthPanel.h"

#include "config/SettingsRecords.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"
#include "ui/ResView.h"
#include "ui/TimeSpanText.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(GetHealthPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage),
           PG_FIELD(CloseButton), PG_FIELD(GemsButton), PG_FIELD(AdsButton), PG_FIELD(CostView), PG_FIELD(TimerLabel),
           PG_FIELD(TimerContainer))
PG_EXPORT_COMPONENT(GetHealthPanel)

void GetHealthPanel::Init() {
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
  if (Button* gems = GemsButton.Get()) gemsConnection_ = gems->OnClick.Connect([this] { OnGemsClicked(); });
  if (Button* ads = AdsButton.Get()) adsConnection_ = ads->OnClick.Connect([this] { OnAdsClicked(); });
  if (ResView* cost = CostView.Get()) {
    const GeneralSettings* settings = GameGeneralSettings();
    // Without settings the price is shown as zero gems.
    cost->Init(settings ? settings->HealthSettings.Cost : Resource(ResType::GEMS, 0));
  }
  ShowRefillTime();
  // The countdown runs only if the panel is active in the hierarchy at this point; the call above
  // has already filled in the first value either way.
  if (GetGameObject().ActiveInHierarchy()) StartRoutine(RefillCountdown());
}

Routine GetHealthPanel::RefillCountdown() {
  // The stamp is read again every second: a life credited meanwhile restarts the interval.
  for (;;) {
    co_await Seconds(1.0);
    ShowRefillTime();
  }
}

void GetHealthPanel::ShowRefillTime() {
  const HealthManager* manager = GetWorld().Services().Get<HealthManager>();
  const ResourcesManager* wallet = GameResources();
  // A refill counts as running only if the manager can restore and the lives are below its
  // maximum. This is worked out again every second, so the row disappears once the lives are full
  // and returns if they drop.
  const bool refilling = manager && wallet && manager->CanRestore() &&
                         wallet->GetRes(ResType::HEALTH).Value() < manager->HealthSettings.Max;
  if (GameObject* row = TimerContainer.Get()) row->SetActive(refilling);
  if (!refilling) return;
  if (Label* label = TimerLabel.Get()) label->SetText(FormatMinutesSeconds(manager->GetTimeSecToRestoreHealth()));
}

void GetHealthPanel::OnGemsClicked() {
  if (!CanClose()) return;  // during the appear animation the controls do not react
  // This only asks for one life; the panel closes without waiting to learn whether the purchase
  // went through.
  if (UIManager* ui = GameUI()) ui->BuyHealthForGemsRequested.Raise(1);
  Close();
}

void GetHealthPanel::OnAdsClicked() {
  // The button stays enabled while a video is pending; the offer refuses a second request.
  if (!CanClose()) return;
  Ref<GetHealthPanel> self(this);
  video_.Request(GetWorld(), AdPlacement, VideoOffer::PreviewOf(Resource(ResType::HEALTH, 1)),
                 {.finished =
                      [self](bool rewarded) {
                        GetHealthPanel* panel = self.Get();
                        if (!panel) return;
                        // Only a rewarded video adds the life, but the panel closes in either
                        // case.
                        if (rewarded) {
                          if (ResourcesManager* wallet = GameResources()) wallet->AddHealth(1, true);
                        }
                        panel->Close();
                      },
                  .dismissed =
                      [self] {
                        if (GetHealthPanel* panel = self.Get()) panel->Close();
                      },
                  .unavailable = nullptr});
}

}  // namespace pigmenta
