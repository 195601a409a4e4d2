/*
 * Takes a popup from appearing through open to closed, with IsShowingAnim and IsClosing as the
 * state that decides whether a close is accepted. The window's punch ends the appearing phase and
 * the backdrop's fade ends the closing one; when the part that drives a phase is absent, its
 * completion step is called directly, so neither phase can hang.
 */
#include "ui/BasePanel.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "config/LocaleText.h"
#include "engine/ui/UITweens.h"
#include "config/UIText.h"

namespace pigmenta {
namespace {
constexpr float kBackdropInSeconds = 0.3f;
constexpr float kPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 3;
constexpr float kBackdropOutSeconds = 0.6f;
constexpr float kShrinkSeconds = 0.4f;
}  // namespace

void BasePanel::InitCloseCallbacks(PanelCallback closeStart, PanelCallback closeFinish) {
  CloseStartCallback = std::move(closeStart);
  CloseFinishCallback = std::move(closeFinish);
}

void BasePanel::Show() {
  LocalizeLabels();
  SetControlsReact(false);
  IsShowingAnim = true;
  if (Image* backdrop = BcgrImage.Get()) {
    // The alpha set on the backdrop is the fade's target, so it must be read before it is zeroed:
    // a backdrop at 0.6 drops to 0 and fades back to 0.6.
    const float alpha = backdrop->Color.a;
    backdrop->Color.a = 0.0f;
    TweenFade(backdrop, alpha, kBackdropInSeconds);
  }
  if (RectTransform* inner = InnerPanel.Get()) {
    // The tween may outlast the panel, so its handler holds a Ref and checks it instead of
    // capturing this.
    Ref<BasePanel> self(this);
    TweenPunchScale(inner, Vec3(0.2f, 0.2f, 0.0f), kPunchSeconds, kPunchVibrato, 1.0f).OnComplete([self] {
      if (BasePanel* panel = self.Get()) panel->OnCompleteShowAnimation();
    });
  } else {
    // Without a window there is nothing to wait for; a panel that never ends its appear
    // animation could never be closed.
    OnCompleteShowAnimation();
  }
  PlayAppearSound();
}

void BasePanel::Close() {
  if (!CanClose()) return;
  // Set before the hook and the callback below, so a Close made from inside either is refused by
  // CanClose.
  IsClosing = true;
  SetControlsReact(false);
  OnCloseBegin();
  if (CloseStartCallback) CloseStartCallback(this);
  if (RectTransform* inner = InnerPanel.Get()) {
    // Ends tweens still running on the window, which could otherwise work against the shrink.
    KillTweens(inner->GetTransform());
    TweenScale(inner, Vec3(0.0f, 0.0f, 1.0f), kShrinkSeconds).SetEase(Ease::InBack);
  }
  if (Image* backdrop = BcgrImage.Get()) {
    Ref<BasePanel> self(this);
    // The fade takes 0.6 s and the shrink 0.4 s, so the window is gone about 0.2 s before
    // CloseFinishCallback runs.
    TweenFade(backdrop, 0.0f, kBackdropOutSeconds).OnComplete([self] {
      if (BasePanel* panel = self.Get()) panel->OnCompleteCloseAnimation();
    });
  } else {
    OnCompleteCloseAnimation();
  }
}

void BasePanel::OnCompleteShowAnimation() {
  IsShowingAnim = false;
  if (!IsClosing) SetControlsReact(true);
}

void BasePanel::OnCompleteCloseAnimation() {
  if (CloseFinishCallback) CloseFinishCallback(this);
}

void BasePanel::SetControlsReact(bool react) {
  if (CanvasGroup* group = PanelCanvasGroup.Get()) {
    group->Interactable = react;
    group->BlocksRaycasts = true;
  }
}

void BasePanel::LocalizeLabels() {
  std::vector<Label*> labels;
  GetGameObject().GetComponentsInChildren(labels, true);
  // Each key label keeps its key in a LocaleText, so it follows a change of language.
  for (Label* label : labels) {
    // Skipping labels that already have a LocaleText keeps a second Show from adding another.
    if (!IsLocaleKey(label->Text) || label->GetGameObject().GetComponent<LocaleText>()) continue;
    // The key must be stored before the next line overwrites Text with the translation.
    label->GetGameObject().AddComponent<LocaleText>()->Key = label->Text;
    label->Text = LocalizedText(label->Text);
  }
}

}  // namespace pigmenta
