/*
 * Switches the corner between a prompt and a countdown. SetupTimer makes that choice, and Init,
 * OnEnable and the taken event all lead to it; Init has to run first, as OnEnable does nothing
 * before it. The countdown is a routine whose handle is kept in TimerCor, so each new set-up can
 * stop the previous one.
 */
#include "ui/ShopDailyBContainer.h"

#include "config/UIText.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/DailyBonusManager.h"
#include "ui/GameRootAccess.h"
#include "ui/TimeSpanText.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {
constexpr std::string_view kAvailableKey = "SID_GET";
constexpr std::string_view kNextBonusKey = "SID_SHOP_NEXT_BONUS";
constexpr int64_t kSecondsPerDay = 86400;
}  // namespace

PG_REFLECT(ShopDailyBContainer, PG_FIELD(TimerLabel), PG_FIELD(AvailableText), PG_FIELD(DailyButton),
           PG_FIELD(DailyButtonAnimator), PG_FIELD(IsInitialised))
PG_EXPORT_COMPONENT(ShopDailyBContainer)

DailyBonusManager* ShopDailyBContainer::Manager() const { return GetWorld().Services().Get<DailyBonusManager>(); }

void ShopDailyBContainer::Init() {
  if (Button* button = DailyButton.Get()) {
    buttonConnection_ = button->OnClick.Connect([] {
      if (UIManager* ui = GameUI()) ui->ShowDailyBonusPanel(0.0f, false);
    });
  }
  if (DailyBonusManager* manager = Manager()) {
    takenConnection_ = manager->DailyBonusTakenEvent.Connect([this] { SetupTimer(); });
  }
  SetupTimer();
  IsInitialised = true;
}

void ShopDailyBContainer::OnEnable() {
  if (IsInitialised) SetupTimer();
}

void ShopDailyBContainer::OnDestroy() {
  // The manager outlives every shop: a bonus taken later must not reach a dead corner.
  takenConnection_.Disconnect();
  buttonConnection_.Disconnect();
}

void ShopDailyBContainer::SetupTimer() {
  // Without this stop, two countdowns would write to the same label in turn.
  if (!TimerCor.IsEmpty()) StopRoutine(TimerCor);
  TimerCor = {};
  const DailyBonusManager* manager = Manager();
  if (!manager) return;
  if (manager->IsCanTakeDailyBonus()) {
    if (Label* timer = TimerLabel.Get()) timer->SetText("");
    if (Label* available = AvailableText.Get()) available->SetText(LocalizedText(kAvailableKey));
    SetPulse(true);
    return;
  }
  // On an inactive corner caption and pulse stay as they are; OnEnable repeats the set-up.
  if (!IsActiveAndEnabled()) return;
  if (Label* available = AvailableText.Get()) available->SetText(LocalizedText(kNextBonusKey));
  TimerCor = StartRoutine(Countdown());
  SetPulse(false);
}

Routine ShopDailyBContainer::Countdown() {
  const DailyBonusManager* manager = Manager();
  if (!manager) co_return;
  // Midnight that ends the day of the last take: a take at 23:59 is due again at 00:00.
  const int64_t due = (manager->LastTaken().DayNumber() + 1) * kSecondsPerDay;
  // The clock is read once, then each second takes one off. A take on day 10 is due at 11 * 86400
  // = 950400; at 950399 the label reads "00:00:01", then "00:00:00". A due time already past
  // prints nothing.
  for (int64_t left = due - GetWorld().Clock().NowSeconds(); left >= 0; --left) {
    if (Label* timer = TimerLabel.Get()) timer->SetText(FormatHoursMinutesSeconds(left));
    co_await Seconds(1.0);
  }
  // The routine is over, so the next SetupTimer finds no handle to stop.
  TimerCor = {};
}

void ShopDailyBContainer::SetPulse(bool on) {
  PulseAnimation* pulse = DailyButtonAnimator.Get();
  if (!pulse) return;
  pulse->SetEnabled(on);
  // The scale goes back to 1, so a pulse stopped halfway does not leave the button enlarged or
  // shrunk.
  pulse->GetTransform().SetLocalScale(Vec3(1.0f));
}

}  // namespace pigmenta
