/*
 * Offers shells in one of three layouts, each set up by its own Init method. They share MakeView
 * for the tiles and, apart from the gift, BindClose for the close button. A tile reports back
 * through a callback: gem offers edit ShellsToAddList, which the continue button hands over, while
 * video and gift tiles put their shell straight into the catapult. The paths end in Close, where
 * OnCloseBegin runs CustomCloseCallback unless skipCustomClose_ is already set. A path that has
 * run the callback itself, or must not run it, therefore sets that flag before calling Close.
 */
#include "ui/panels/AddShellsPanel.h"

#include <algorithm>

#include "config/UIText.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/GameRootAccess.h"
#include "ui/LevelFlow.h"
#include "ui/ShellView.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(AddShellsPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage),
           PG_FIELD(CloseButton), PG_FIELD(ReplayButton), PG_FIELD(ShellViewPrefab), PG_FIELD(Container),
           PG_FIELD(ButtonCanvasGroup), PG_FIELD(ButtonAnimator), PG_FIELD(TitleLabel), PG_FIELD(HintLabel), PG_FIELD(SubPoint),
           PG_FIELD(ShellStrInt), PG_FIELD(ShellsToAddList))
PG_EXPORT_COMPONENT(AddShellsPanel)

ShellView* AddShellsPanel::MakeView() {
  // Returns null when the library, the container or the template's ShellView is missing; the Init
  // methods then go on without that tile.
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  GameObject* parent = Container.Get();
  if (!library || !parent) return nullptr;
  GameObject* object = library->Instantiate(ShellViewPrefab, GetWorld(), &parent->GetTransform());
  ShellView* view = object ? object->GetComponent<ShellView>() : nullptr;
  if (!view) {
    if (object) GetWorld().Destroy(object);
    return nullptr;
  }
  views_.emplace_back(view);
  return view;
}

void AddShellsPanel::FitOffers() {
  // Four or five offers are wider than the window: the row shrinks as a whole so every tile
  // stays readable and tappable, rather than running off the sides.
  GameObject* row = Container.Get();
  auto* rowRect = row ? row->GetComponent<RectTransform>() : nullptr;
  // A grid wraps its tiles into rows of full-size cells: nothing to shrink.
  if (!rowRect || views_.empty() || row->GetComponent<GridLayoutGroup>()) return;
  const auto* layout = row->GetComponent<HorizontalLayoutGroup>();
  // The layout's own share of the width: both side paddings and one gap fewer than there are
  // tiles. The early return for empty views_ keeps size() - 1 from wrapping around.
  float width = layout ? layout->Padding.left + layout->Padding.right + layout->Spacing * static_cast<float>(views_.size() - 1) : 0.0f;
  for (const Ref<ShellView>& view : views_) {
    const ShellView* live = view.Get();
    if (const auto* tile = live ? live->GetGameObject().GetComponent<RectTransform>() : nullptr) width += tile->SizeDelta.x;
  }
  const float room = rowRect->SizeDelta.x;
  // Only shrinks, never enlarges. A 600 wide row whose tiles need 800 gets the scale 0.75; one
  // whose tiles need 500 stays at 1.
  const float scale = width > room && width > 0.0f ? room / width : 1.0f;
  row->GetTransform().SetLocalScale(Vec3(scale, scale, 1.0f));
  // The layout spreads the tiles over the row's own (unscaled) width.
  rowRect->SizeDelta.x = room / scale;
}

void AddShellsPanel::BindClose() {
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
}

void AddShellsPanel::Init(const std::vector<StrInt>& shells, float priceCoef, StartLevelCallbackType startLevel,
                          std::function<void()> closeCallback, int32_t adsButtonsNum) {
  StartLevelCallback = std::move(startLevel);
  CustomCloseCallback = std::move(closeCallback);
  ShellsToAddList.clear();
  for (size_t i = 0; i < shells.size(); ++i) {
    ShellView* view = MakeView();
    if (!view) continue;
    // The index is widened to a signed type so that a negative adsButtonsNum gives no video tiles
    // instead of turning into a huge unsigned number. With five shells and adsButtonsNum 2, tiles
    // 0 and 1 are videos and 2 to 4 cost gems.
    if (static_cast<int64_t>(i) < adsButtonsNum) {
      // A video tile gives a single shell, whatever count the offer carries.
      view->InitAdsView({shells[i].S, 1}, [this](const StrInt& shell, Button* button) { OnVideoChosen(shell, button); },
                        true);
    } else {
      view->Init(shells[i], priceCoef, [this](const std::string& id, bool chosen) { OnBought(id, chosen); });
    }
  }
  // Must follow the loop, since it sums the widths of the tiles in views_.
  FitOffers();
  if (Button* replay = ReplayButton.Get()) replayConnection_ = replay->OnClick.Connect([this] { OnContinue(); });
  BindClose();
  // UpdateContinueButton switches only the pulse component, so the object that carries it is made
  // active here.
  if (PulseAnimation* pulse = ButtonAnimator.Get()) pulse->GetGameObject().SetActive(true);
  // Nothing is chosen yet, so the continue button starts dimmed and inactive.
  UpdateContinueButton();
}

void AddShellsPanel::ShowFailure() {
  if (Label* title = TitleLabel.Get()) title->SetText(LocalizedText(kFailTitleKey));
  if (Label* hint = HintLabel.Get()) hint->SetText(LocalizedText(kFailHintKey));
}

void AddShellsPanel::InitForReplay(const std::vector<StrInt>& shells, std::function<void()> startLevel) {
  // Restarting the level is stored as the close callback, so the close button and a finished video
  // both lead to it.
  CustomCloseCallback = std::move(startLevel);
  if (Label* title = TitleLabel.Get()) title->SetText(LocalizedText(kReplayTitleKey));
  if (Label* hint = HintLabel.Get()) hint->SetText(LocalizedText(kReplayHintKey));
  for (const StrInt& shell : shells) {
    if (ShellView* view = MakeView()) {
      view->InitAdsView(shell, [this](const StrInt& picked, Button* button) { OnVideoChosen(picked, button); }, true);
    }
  }
  BindClose();
}

void AddShellsPanel::InitForSubGift(const std::vector<StrInt>& shells, std::function<void()> startLevel) {
  CustomCloseCallback = std::move(startLevel);
  if (Label* title = TitleLabel.Get()) title->SetText(LocalizedText(kGiftTitleKey));
  for (const StrInt& shell : shells) {
    if (ShellView* view = MakeView()) {
      view->InitAdsView(shell, [this](const StrInt& picked, Button* button) { OnGiftChosen(picked, button); }, false);
    }
  }
  if (GameObject* point = SubPoint.Get()) point->SetActive(true);
  if (Label* hint = HintLabel.Get()) hint->GetGameObject().SetActive(false);
  // BindClose is not called in this layout, so the button is hidden rather than left without an
  // effect.
  if (Button* close = CloseButton.Get()) close->GetGameObject().SetActive(false);
  if (RectTransform* inner = InnerPanel.Get()) {
    if (auto* layout = inner->GetGameObject().GetComponent<VerticalLayoutGroup>()) layout->Padding.top = 0.0f;
  }
}

void AddShellsPanel::OnBought(const std::string& shellId, bool toAdd) {
  if (toAdd) {
    ShellsToAddList.push_back(shellId);
  } else if (auto it = std::find(ShellsToAddList.begin(), ShellsToAddList.end(), shellId); it != ShellsToAddList.end()) {
    // Removes one entry only. If two offers of the same uid are chosen, undoing one leaves the
    // other in the list.
    ShellsToAddList.erase(it);
  }
  UpdateContinueButton();
}

void AddShellsPanel::UpdateContinueButton() {
  const bool any = !ShellsToAddList.empty();
  if (CanvasGroup* group = ButtonCanvasGroup.Get()) {
    group->Alpha = any ? 1.0f : kDimmedAlpha;
    group->Interactable = any;
    group->BlocksRaycasts = any;
  }
  // Acts only when the state changes: choosing a second shell does not restart the pulse. The
  // scale is reset because a pulse stopped midway could leave the button at an odd size.
  if (PulseAnimation* pulse = ButtonAnimator.Get(); pulse && pulse->Enabled() != any) {
    pulse->SetEnabled(any);
    pulse->GetTransform().SetLocalScale(Vec3(1.0f));
  }
}

void AddShellsPanel::OnContinue() {
  if (!CanClose()) return;
  if (StartLevelCallback) StartLevelCallback(ShellsToAddList);
  // Set before Close, so that OnCloseBegin skips the decline callback: the level has already been
  // given the chosen shells.
  skipCustomClose_ = true;
  Close();
}

void AddShellsPanel::OnCloseBegin() {
  if (skipCustomClose_) return;
  // Set before the call, so that a callback which closes the panel again cannot run a second time.
  skipCustomClose_ = true;
  if (CustomCloseCallback) CustomCloseCallback();
}

void AddShellsPanel::OnVideoChosen(const StrInt& shell, Button* button) {
  // The video's answer may come after the panel or the tile is gone, so the callbacks hold Refs
  // and check them instead of keeping raw pointers.
  Ref<Button> tapped(button);
  Ref<AddShellsPanel> self(this);
  // While the panel cannot close, the && stops before Request and no video is asked for; the tile
  // is then handed back below like one whose request was refused.
  const bool started = CanClose() && video_.Request(GetWorld(), AdPlacement, VideoOffer::PreviewOfShells(shell.S, shell.I),
                                                    {.finished = [self](bool rewarded) {
                                                       if (AddShellsPanel* panel = self.Get()) panel->OnVideoFinished(rewarded);
                                                     },
                                                     // Closing runs the caller's callback: a replay
                                                     // must still start.
                                                     .dismissed = [self] {
                                                       if (AddShellsPanel* panel = self.Get()) panel->Close();
                                                     },
                                                     .unavailable = [tapped] {
                                                       if (Button* tile = tapped.Get()) tile->Interactable = true;
                                                     }});
  // One request at a time: a tile tapped while another video is pending stays as it was.
  if (started) {
    // Stored only for a request that started, so a tap on another tile during a pending video
    // cannot change which shell OnVideoFinished grants.
    ShellStrInt = shell;
  } else if (button) {
    button->Interactable = true;
  }
}

void AddShellsPanel::OnVideoFinished(bool rewarded) {
  // The caller's callback first (the replay layout restarts the level), then the shells.
  if (!CanClose()) return;
  // The callback is run here by hand, so the flag keeps the Close below from running it again.
  skipCustomClose_ = true;
  if (CustomCloseCallback) CustomCloseCallback();
  // Without a reward the callback has still run and the panel still closes; only the shells are
  // left out.
  if (rewarded) {
    if (LevelFlow* level = GameLevelController()) level->AddShellToCatapult(ShellStrInt.S, ShellStrInt.I);
  }
  Close();
}

void AddShellsPanel::OnGiftChosen(const StrInt& shell, Button* button) {
  if (!CanClose()) {
    if (button) button->Interactable = true;  // tapped during the appear animation: try again
    return;
  }
  // The shell is added before Close, which then runs CustomCloseCallback through OnCloseBegin; the
  // video path does these in the opposite order.
  if (LevelFlow* level = GameLevelController()) level->AddShellToCatapult(shell.S, shell.I);
  Close();
}

}  // namespace pigmenta
