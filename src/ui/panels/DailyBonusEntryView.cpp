/*
 * Shows one day of the daily bonus and pays it out on a tap. Init puts the tile in one of three
 * states: taken, still to come, or open to be taken now. Only the last sets canGet_ and connects
 * the button. OnClicked then takes the reward through DailyBonusManager, starts the visual effect,
 * switches the tile to its taken look and finally tells the owner through clickCallback_.
 */
#include "ui/panels/DailyBonusEntryView.h"

#include <string>

#include "config/UIText.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/DailyBonusManager.h"
#include "ui/ButtonAnimation.h"
#include "ui/GameRootAccess.h"
#include "ui/NeedClickButton.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(DailyBonusEntryView, PG_FIELD(GemsImage), PG_FIELD(HealthImage), PG_FIELD(DayLabel), PG_FIELD(RewardLabel),
           PG_FIELD(Button), PG_FIELD(DoneContainer), PG_FIELD(CurrentBackgnd), PG_FIELD(NextBackgnd),
           PG_FIELD(Animator), PG_FIELD(Reward), PG_FIELD(Day))
PG_EXPORT_COMPONENT(DailyBonusEntryView)

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
  // An unset or destroyed reference is passed over, so a template may lack some of these parts.
  if (GameObject* live = object.Get()) live->SetActive(shown);
}
}  // namespace

void DailyBonusEntryView::Init(int32_t day, const Resource* reward, bool isDone, bool isCanGet,
                               ClickCallback clickCallback) {
  Day = day;
  clickCallback_ = std::move(clickCallback);
  // Stays false through the early returns below; only a tile that reaches the end of the checks
  // becomes takeable.
  canGet_ = false;
  if (::pigmenta::Label* label = DayLabel.Get()) label->SetText(LocalizedText("SID_DAY") + " " + std::to_string(day));
  if (reward) {
    Reward = *reward;
    if (::pigmenta::Label* label = RewardLabel.Get()) label->SetText(std::to_string(reward->Value()));
    ShowRewardIcon(true);
  } else {
    // With no reward the tile can still be laid out, but OnClicked refuses to pay because Reward
    // is empty.
    Reward.reset();
    LogError("Reward is empty for DailyBonus day {0}", day);
  }
  // Taken wins over takeable: if both flags are set, the tile shows as done and its button is not
  // connected.
  if (isDone) {
    ShowDone();
    return;
  }
  if (!isCanGet) {
    if (::pigmenta::Button* button = Button.Get()) button->Interactable = false;
    return;  // a day still to come keeps the template's look
  }
  canGet_ = true;
  SetShown(DoneContainer, false);
  SetShown(NextBackgnd, false);
  SetShown(CurrentBackgnd, true);
  if (::pigmenta::Label* label = RewardLabel.Get()) label->Color = Color::White();
  if (PulseAnimation* pulse = Animator.Get()) {
    pulse->SetEnabled(true);
    GameObject& pulsing = pulse->GetGameObject();
    // Both helpers are reused when the template already carries them and added otherwise, so the
    // object does not get a second copy.
    auto* bounce = pulsing.GetComponent<ButtonAnimation>();
    if (!bounce) bounce = pulsing.AddComponent<ButtonAnimation>();
    auto* attention = pulsing.GetComponent<NeedClickButton>();
    if (!attention) attention = pulsing.AddComponent<NeedClickButton>();
    attention->ButtonAnimator = pulse;
    attention->ButtonAnimation = bounce;
  }
  ShowRewardIcon(true);
  if (::pigmenta::Button* button = Button.Get()) {
    button->Interactable = true;
    clickConnection_ = button->OnClick.Connect([this] { OnClicked(); });
  }
}

void DailyBonusEntryView::OnDestroy() { clickConnection_.Disconnect(); }

void DailyBonusEntryView::ShowDone() {
  SetShown(DoneContainer, true);
  SetShown(NextBackgnd, false);
  SetShown(CurrentBackgnd, false);
  ShowRewardIcon(false);
  if (::pigmenta::Button* button = Button.Get()) button->Interactable = false;
  if (PulseAnimation* pulse = Animator.Get()) pulse->SetEnabled(false);
}

void DailyBonusEntryView::ShowRewardIcon(bool show) {
  // HEALTH shows the health icon and any other type the gems icon. With `show` false or no Reward
  // both are hidden.
  const bool health = Reward && Reward->Type == ResType::HEALTH;
  SetShown(GemsImage, show && Reward && !health);
  SetShown(HealthImage, show && health);
}

void DailyBonusEntryView::OnClicked() {
  // One take per tile: a second tap while the panel closes pays nothing.
  if (!canGet_ || !Reward) return;
  // Cleared and disconnected before the payout, so nothing the manager triggers can lead to a
  // second take.
  canGet_ = false;
  clickConnection_.Disconnect();
  if (auto* bonus = GetWorld().Services().Get<DailyBonusManager>()) {
    bonus->TakeDailyBonus(&*Reward);
  } else {
    LogError("{0} no daily bonus manager; day {1} cannot be taken", GetGameObject().Name(), Day);
    return;
  }
  if (UIManager* ui = GameUI()) {
    // Comes before ShowDone, which hides both icons. If the icon is missing, the tile's own
    // transform is used.
    GameObject* icon = Reward->Type == ResType::HEALTH ? HealthImage.Get() : GemsImage.Get();
    ui->ShowVFX(*Reward, icon ? &icon->GetTransform() : &GetTransform());
  }
  ShowDone();
  if (PulseAnimation* pulse = Animator.Get()) {
    if (auto* attention = pulse->GetGameObject().GetComponent<NeedClickButton>()) attention->TurnOffForever();
  }
  // Runs last because the owner may start closing the panel from it.
  if (clickCallback_) clickCallback_();
}

}  // namespace pigmenta
