#include "ui/panels/GetHealthPanel.h"

#include "config/SettingsRecords.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/PlatformServices.h"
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

void GetHealthPanel::Init() {
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
  if (Button* gems = GemsButton.Get()) gemsConnection_ = gems->OnClick.Connect([this] { OnGemsClicked(); });
  if (Button* ads = AdsButton.Get()) adsConnection_ = ads->OnClick.Connect([this] { OnAdsClicked(); });
  if (ResView* cost = CostView.Get()) {
    const GeneralSettings* settings = GameGeneralSettings();
    cost->Init(settings ? settings->HealthSettings.Cost : Resource(ResType::GEMS, 0));
  }
  ShowRefillTime();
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
  const bool refilling = manager && wallet && manager->CanRestore() &&
                         wallet->GetRes(ResType::HEALTH).Value() < manager->HealthSettings.Max;
  if (GameObject* row = TimerContainer.Get()) row->SetActive(refilling);
  if (!refilling) return;
  if (Label* label = TimerLabel.Get()) label->SetText(FormatMinutesSeconds(manager->GetTimeSecToRestoreHealth()));
}

void GetHealthPanel::OnGemsClicked() {
  if (!CanClose()) return;  // during the appear animation the controls do not react
  if (UIManager* ui = GameUI()) ui->BuyHealthForGemsRequested.Raise(1);
  Close();
}

void GetHealthPanel::OnAdsClicked() {
  // One request at a time: a second tap while the check runs pays nothing twice.
  if (!CanClose() || videoPending_) return;
  videoPending_ = true;
  Ref<GetHealthPanel> self(this);
  auto answer = [self](bool reachable) {
    if (GetHealthPanel* panel = self.Get()) panel->OnConnectivityAnswer(reachable);
  };
  if (Connectivity* check = GetWorld().Services().Get<Connectivity>()) {
    check->Check(std::move(answer));
  } else {
    answer(true);
  }
}

void GetHealthPanel::OnConnectivityAnswer(bool reachable) {
  videoPending_ = false;
  // Rewarded videos are not served yet, so no video is ever loaded: the player is told why and
  // the offer stays open.
  if (UIManager* ui = GameUI()) {
    if (reachable) {
      ui->ShowNoAdsPanel();
    } else {
      ui->ShowNoInternetPanel();
    }
  }
}

}  // namespace pigmenta
