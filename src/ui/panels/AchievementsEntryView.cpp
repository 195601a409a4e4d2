/*
 * Shows one achievement as a card with its texts, reward, progress and claim button. Init fills
 * the card from a progress record and decides whether the button can be used; OnGetClicked claims
 * through AchievementsManager, reads the record again and either marks the card finished or calls
 * Init for the next level. IsConsumed carries the finished state between Init, OnEnable and the
 * click, so a card filled while inactive gets its finished look once it is enabled.
 */
#include "ui/panels/AchievementsEntryView.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/UIText.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/AchievementProgressData.h"
#include "state/AchievementsManager.h"
#include "ui/GameRootAccess.h"
#include "ui/NeedClickButton.h"
#include "ui/ResView.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(AchievementsEntryView, PG_FIELD(TitleLabel), PG_FIELD(DescLabel), PG_FIELD(RewardView),
           PG_FIELD(ProgressSlider), PG_FIELD(ProgressLabel), PG_FIELD(NotFinishedContainer),
           PG_FIELD(FinishedContainer), PG_FIELD(GetButton), PG_FIELD(GetButtonCG), PG_FIELD(GetButtonAnimator),
           PG_FIELD(FinishedColor), PG_FIELD(CardImage), PG_FIELD(GetNeedClickButton), PG_FIELD(UID),
           PG_FIELD(IsConsumed))
PG_EXPORT_COMPONENT(AchievementsEntryView)

std::string AchievementsEntryView::LocaleKeyPart(const std::string& uid) {
  // One uid has texts filed under another name, so its title key becomes SID_ColorXPolygons_NAME;
  // other uids are used unchanged.
  return uid == AchievementController::kDestroyXPolygons ? std::string("ColorXPolygons") : uid;
}

void AchievementsEntryView::Start() {
  if (Button* button = GetButton.Get()) getConnection_ = button->OnClick.Connect([this] { OnGetClicked(); });
}

void AchievementsEntryView::OnEnable() {
  // Hidden behind another panel and shown again: the finished look comes back a frame later.
  if (IsConsumed) StartRoutine(ShowFinishedNextFrame());
}

void AchievementsEntryView::OnDestroy() { getConnection_.Disconnect(); }

AchievementsManager* AchievementsEntryView::Manager() const {
  return GetWorld().Services().Get<AchievementsManager>();
}

void AchievementsEntryView::Init(const AchievementProgress& achiev) {
  UID = achiev.UID;
  const std::string key = LocaleKeyPart(UID);
  if (Label* title = TitleLabel.Get()) title->SetText(LocalizedText("SID_" + key + "_NAME"));
  if (Label* desc = DescLabel.Get()) desc->SetText(LocalizedText("SID_" + key + "_DESC"));
  if (ResView* reward = RewardView.Get()) reward->Init(achiev.Reward.value_or(Resource{}), "+");
  IsConsumed = achiev.Consumed;
  if (IsConsumed) {
    // On an inactive card the routine is left to OnEnable, which starts it from IsConsumed.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(ShowFinishedNextFrame());
  } else {
    if (GameObject* open = NotFinishedContainer.Get()) open->SetActive(true);
    if (GameObject* done = FinishedContainer.Get()) done->SetActive(false);
  }
  const IntInt progress = achiev.Progress.value_or(IntInt{});
  const bool finished = progress.I1 >= progress.I2;
  if (Image* bar = ProgressSlider.Get()) {
    // At 3 of 10 the bar is 0.3 full and the label reads 3/10; at 12 of 10 the card is finished
    // and the bar stays at 1. The test for a zero or negative goal keeps the division from being
    // reached with 0.
    bar->FillAmount = finished || progress.I2 <= 0
                          ? 1.0f
                          : std::clamp(static_cast<float>(progress.I1) / static_cast<float>(progress.I2), 0.0f, 1.0f);
  }
  if (CanvasGroup* group = GetButtonCG.Get()) {
    group->Interactable = finished && !IsConsumed;
    group->BlocksRaycasts = finished && !IsConsumed;
  }
  if (Label* label = ProgressLabel.Get()) {
    label->SetText(finished ? LocalizedText("SID_GET") : fmt::format("{0}/{1}", progress.I1, progress.I2));
  }
  if (PulseAnimation* pulse = GetButtonAnimator.Get()) pulse->SetEnabled(finished && !IsConsumed);
  if (!finished) {
    if (NeedClickButton* attention = GetNeedClickButton.Get()) attention->TurnOffForever();
  }
  if (Button* button = GetButton.Get()) button->GetTransform().SetLocalScale(Vec3(1.0f));
}

// Reads the answer from the button's canvas group, where Init stored it; a card without that group
// can never be claimed.
bool AchievementsEntryView::IsClaimable() const {
  const CanvasGroup* group = GetButtonCG.Get();
  return !IsConsumed && group && group->Interactable;
}

Routine AchievementsEntryView::ShowFinishedNextFrame() {
  co_await NextFrame();
  ShowFinished();
}

void AchievementsEntryView::ShowFinished() {
  if (GameObject* open = NotFinishedContainer.Get()) open->SetActive(false);
  if (GameObject* done = FinishedContainer.Get()) done->SetActive(true);
  if (Image* card = CardImage.Get()) card->Color = FinishedColor;
  if (PulseAnimation* pulse = GetButtonAnimator.Get()) pulse->SetEnabled(false);
}

void AchievementsEntryView::OnGetClicked() {
  AchievementsManager* manager = Manager();
  if (!manager || !IsClaimable()) return;
  const AchievementProgress* before = manager->FindAchievementProgress(UID);
  if (!before || !before->Reward) return;
  // Reward and level are copied before the claim, because ClaimReward moves the achievement on and
  // the record may then describe the next level.
  const Resource reward = *before->Reward;
  const int32_t levelBefore = before->Level;
  manager->ClaimReward(UID);
  const AchievementProgress* after = manager->FindAchievementProgress(UID);
  // A claim shows itself by a consumed record or a changed level. If the level was 1 and is still
  // 1 without being consumed, nothing was paid and no reward may fly.
  if (!after || (!after->Consumed && after->Level == levelBefore)) return;  // the claim was refused
  if (UIManager* ui = GameUI()) {
    ResView* view = RewardView.Get();
    ui->ShowVFX(reward, view ? &view->GetTransform() : &GetTransform());
  }
  if (after->Consumed) {
    IsConsumed = true;
    // Makes IsClaimable false for the group as well, so a further tap ends at the top of this
    // method.
    if (CanvasGroup* group = GetButtonCG.Get()) group->Interactable = false;
    ShowFinished();
  } else {
    Init(*after);  // the chain moved on to its next level
  }
}

}  // namespace pigmenta
