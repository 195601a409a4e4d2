#include "ui/HealthUI.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"
#include "ui/TimeSpanText.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(HealthUI, PG_FIELD(NumLabel), PG_FIELD(TimerLabel), PG_FIELD(TimerContainer), PG_FIELD(CGroup),
           PG_FIELD(Button), PG_FIELD(PlusImage), PG_FIELD(HealthSettings), PG_FIELD(IsMax))
PG_EXPORT_COMPONENT(HealthUI)

namespace {

HealthManager* GameHealth() {
  return World::HasCurrent() ? World::Current().Services().Get<HealthManager>() : nullptr;
}

}  // namespace

void HealthUI::Init(int32_t health, const HealthSettingsInfo& settings) {
  HealthSettings = settings;
  hasSettings_ = true;
  SetCurrentHealth(health);
  if (::pigmenta::Button* button = Button.Get()) {
    clickConnection_.Disconnect();
    clickConnection_ = button->OnClick.Connect([this] { OnClick(); });
  }
}

void HealthUI::OnEnable() {
  if (!hasSettings_) return;
  if (const ResourcesManager* wallet = GameResources()) SetCurrentHealth(wallet->GetRes(ResType::HEALTH).Value());
}

void HealthUI::OnDestroy() { clickConnection_.Disconnect(); }

void HealthUI::SetCurrentHealth(int32_t health) {
  if (Label* label = NumLabel.Get()) label->SetText(std::to_string(health));
  IsMax = health >= HealthSettings.Max;
  if (GameObject* plus = PlusImage.Get()) plus->SetActive(!IsMax);
  StopAllRoutines();
  HealthManager* manager = GameHealth();
  // Without a refill to count down (no manager, no usable interval) only the number shows.
  const bool counting = !IsMax && manager && manager->CanRestore();
  if (GameObject* timer = TimerContainer.Get()) timer->SetActive(counting);
  if (!counting) return;
  manager->StartRestoreHealth();
  // Routines of an inactive object cannot run; the next enable restarts the countdown.
  if (GetGameObject().ActiveInHierarchy() && Enabled()) StartRoutine(Countdown());
}

Routine HealthUI::Countdown() {
  HealthManager* manager = GameHealth();
  if (!manager) co_return;
  // The time left is read from the stamp at every tick rather than counted down: a wait ends
  // on the first frame past its second, so counting would fall behind the clock a little
  // each tick.
  for (int64_t left = manager->GetTimeSecToRestoreHealth(); left >= 0; left = manager->GetTimeSecToRestoreHealth()) {
    if (Label* label = TimerLabel.Get()) label->SetText(FormatMinutesSeconds(left));
    co_await Seconds(1.0);
    manager = GameHealth();  // the manager may have gone while waiting
    if (!manager) co_return;
  }
  manager->RestoreHealth();
  if (const ResourcesManager* wallet = GameResources()) SetCurrentHealth(wallet->GetRes(ResType::HEALTH).Value());
}

void HealthUI::OnClick() {
  UIManager* ui = GameUI();
  if (!ui) return;
  if (IsMax) {
    ui->ShowShopPanel();
  } else {
    ui->ShowGetHealthPanel();
  }
}

}  // namespace pigmenta
