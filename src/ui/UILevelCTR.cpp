/*
 * Runs the display of the level scene and links it to the level controller. Init hands the scene's
 * containers to the panel manager and subscribes to controller, language and button events; from
 * then on events come in through the On... handlers, and button presses go back out to the
 * controller. ShowElementsForState switches between menu and play: ShowMenuUI disables the shell
 * column, and ShowInGameElements hides the menu and enables the column again. Almost every element
 * is optional and is skipped when its reference is empty.
 */
#include "ui/UILevelCTR.h"

#include <string>

#include "config/LocaleManager.h"
#include "config/LocaleText.h"
#include "config/SettingsRecords.h"
#include "config/UIText.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "level/catapult/Catapult.h"
#include "state/UserProfile.h"
#include "ui/AddShellsButton.h"
#include "ui/GameRootAccess.h"
#include "ui/LevelProgressSlider.h"
#include "ui/LevelSeriesContainer.h"
#include "ui/PlayButton.h"
#include "ui/ScreenShootMaker.h"
#include "ui/ShellUIView.h"
#include "ui/ShellsPart.h"
#include "ui/ShowHideElement.h"
#include "ui/UIManager.h"
#include "ui/UpperResources.h"

namespace pigmenta {
namespace {
constexpr float kBackButtonSeconds = 0.3f;

// An empty reference is skipped, so a scene may leave out any of the sliding elements.
void Slide(const Ref<ShowHideElement>& element, bool show) {
  if (ShowHideElement* target = element.Get()) show ? target->Show() : target->Hide();
}
}  // namespace

PG_REFLECT(UILevelCTR, PG_FIELD(FullscreenPanelsContainer), PG_FIELD(PopupPanelsContainer), PG_FIELD(ShellsPart),
           PG_FIELD(AddShellsButton), PG_FIELD(LevelProgressSlider), PG_FIELD(SettingsButton), PG_FIELD(ShopButton),
           PG_FIELD(PlayButton), PG_FIELD(BackButton), PG_FIELD(GalleryButton), PG_FIELD(MissionsButton),
           PG_FIELD(StickerImage), PG_FIELD(StickerLabel), PG_FIELD(LevelSeriesContainer), PG_FIELD(LevelsUIGroup), PG_FIELD(LevelsUIFillArea),
           PG_FIELD(UIElementsContainer), PG_FIELD(InGameGroup), PG_FIELD(ResContainer), PG_FIELD(LevelText),
           PG_FIELD(ContinueButton), PG_FIELD(ShareButton), PG_FIELD(ScreenShootMaker), PG_REQUIRED(SceneLoader), PG_FIELD(LevelSticker))
PG_EXPORT_COMPONENT(UILevelCTR)

int32_t UILevelCTR::LevelNumber() const {
  const UserProfile* user = GameUser();
  // Without a profile the display shows level 1.
  return user ? user->TotalLevel : 1;
}

void UILevelCTR::Init(LevelFlow* controller, Catapult* catapult) {
  controller_ = controller;
  if (UIManager* ui = GameUI()) {
    ui->SetupForScene(SceneLoader.Get());
    ui->SetGameSceneUI(FullscreenPanelsContainer.Get(), PopupPanelsContainer.Get(), UIElementsContainer.Get(),
                       ResContainer.Get(), LevelProgressSlider.Get());
  }
  // Emptied before the subscriptions below are added, so a repeated Init holds one set of them and
  // not two.
  connections_.clear();
  if (UIManager* ui = GameUI()) {
    // The counters come down over the top-left corner while a popup asks for them: the back
    // button steps aside instead of showing through under the heart.
    connections_.push_back(ui->ShowUpperResChanged.Connect([this](bool shown) {
      // This changes the scale alone. Whether the button is active is decided by
      // ShowInGameElements and OnLevelProgress.
      if (Button* back = BackButton.Get()) {
        TweenScale(back->GetTransform(), Vec3(shown ? 0.0f : 1.0f), kBackButtonSeconds).SetEase(shown ? Ease::InBack : Ease::OutBack);
      }
    }));
  }
  if (LevelFlow* level = Controller()) {
    connections_.push_back(level->OnCatapultUpdateEvent.Connect(
        [this](bool shot, bool launch, const std::vector<StrInt>& shells, const std::vector<Ref<Shell>>& active,
               GameObject* loaded) { OnCatapultUpdate(shot, launch, shells, active, loaded); }));
    connections_.push_back(level->OnLevelProgressEvent.Connect(
        [this](float progress, int32_t shots, int32_t broken) { OnLevelProgress(progress, shots, broken); }));
  }
  if (UpperResources* counters = ResContainer.Get()) counters->Init();
  // Several members bear the name of their own type, which hides the type inside the class; hence
  // the full ::pigmenta:: names.
  if (::pigmenta::LevelSeriesContainer* series = LevelSeriesContainer.Get()) {
    const GeneralSettings* settings = GameGeneralSettings();
    series->Init(settings ? settings->NumLevelsInSeriesForGems : 0);
  }
  if (LocaleManager* locale = GameLocale()) {
    connections_.push_back(locale->OnLanguageChangedEvent.Connect([this] { ShowMenuTexts(); }));
  }
  if (Button* back = BackButton.Get()) connections_.push_back(back->OnClick.Connect([this] { OnBackButtonClick(); }));
  if (::pigmenta::ShellsPart* column = ShellsPart.Get(); column && catapult) {
    // The column keeps this callback and may outlive the catapult, so it holds a Ref and does
    // nothing once the catapult is gone.
    Ref<Catapult> target(catapult);
    column->RearrangeShellsOrderCallback = [target](ShellUIView* view, int32_t oldIndex) {
      if (Catapult* live = target.Get()) live->RearrangeShellsOrder(view, oldIndex);
    };
  }
  if (Button* next = ContinueButton.Get()) connections_.push_back(next->OnClick.Connect([this] { HideContinueButton(); }));
  if (Button* share = ShareButton.Get()) connections_.push_back(share->OnClick.Connect([this] { Share(); }));
  // The buttons know nothing of the controller: they call back into the display.
  if (::pigmenta::PlayButton* play = PlayButton.Get()) play->OnPlay = [this] { Play(); };
  if (ShowHideElement* addElement = AddShellsButton.Get()) {
    if (auto* add = addElement->GetGameObject().GetComponent<::pigmenta::AddShellsButton>()) {
      add->OnBuyAction = [this](const std::vector<std::string>& bought) {
        if (LevelFlow* level = Controller()) level->OnContinueWithExtraShells(bought);
      };
    }
  }
  BindMenuButtons();
  SetContinueShown(false);
  if (ContinueButton) {
    // Starts at zero width and height, so OnLevelProgress can grow the button into view when the
    // level is complete.
    if (Transform* parent = ContinueButton->GetTransform().Parent()) parent->SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));
  }
}

void UILevelCTR::BindMenuButtons() {
  // Every menu button carries its own component (SettingsButton, GalleryButton, ShopButton,
  // AchievementsButton with its badge), so there is nothing left to bind here.
}

// The handlers behind these connections capture this display, so they are let go with it.
void UILevelCTR::OnDestroy() { connections_.clear(); }

// One button serves three states: it retries, goes on to the next level or starts the current one.
// In any other state, such as GAME, a press does nothing.
void UILevelCTR::Play() {
  LevelFlow* level = Controller();
  if (!level) return;
  switch (level->CurrentState()) {
    case LevelState::RETRY: level->RetryLevel(); break;
    case LevelState::NEXT: level->StartNextLevel(); break;
    case LevelState::START: level->StartLevel(true); break;
    default: break;
  }
}

// START shows the menu and GAME the play elements. NEXT keeps the in-game group visible under the
// menu, while RETRY fades that group out and brings the menu after a delay.
void UILevelCTR::ShowElementsForState(LevelState state) {
  switch (state) {
    case LevelState::START: ShowMenuUI("SID_PLAY"); break;
    case LevelState::GAME:
      ShowInGameUI();
      ShowInGameElements();
      break;
    case LevelState::NEXT:
      ShowInGameUI();
      ShowMenuUI("SID_NEXT");
      break;
    case LevelState::RETRY:
      HideInGameUI();
      // A second RETRY restarts the wait, so one menu is pending and not two.
      StopRoutine(retryMenu_);
      retryMenu_ = StartRoutine(MenuAfterRetry());
      break;
    default: break;
  }
}

Routine UILevelCTR::MenuAfterRetry() {
  co_await Seconds(kMenuAfterRetrySeconds);
  ShowMenuUI("SID_REPLAY");
}

void UILevelCTR::ShowInGameUI() {
  if (CanvasGroup* group = InGameGroup.Get()) {
    // A fade begun by HideInGameUI may still be running and would pull the alpha back to 0.
    KillTweens(group);
    group->Interactable = true;
    group->BlocksRaycasts = true;
    group->Alpha = 1.0f;
  }
}

void UILevelCTR::ShowMenuUI(const std::string& playTextKey) {
  if (::pigmenta::LevelProgressSlider* bar = LevelProgressSlider.Get()) bar->GetGameObject().SetActive(false);
  // The column ignores catapult updates from here until ShowInGameElements calls SetNewGame.
  if (::pigmenta::ShellsPart* column = ShellsPart.Get()) column->Disable(false);
  Slide(AddShellsButton, false);
  Slide(SettingsButton, true);
  // The counters are shown through the panel manager when there is one, and directly otherwise.
  if (UIManager* ui = GameUI()) {
    ui->SetShowUpperRess(true);
  } else if (UpperResources* counters = ResContainer.Get()) {
    counters->SetShow(true);
  }
  Slide(GalleryButton, true);
  Slide(MissionsButton, true);
  Slide(ShopButton, true);
  PopUpPlayButton(true);
  PopUpLevelContainers(true);
  if (::pigmenta::LevelSeriesContainer* series = LevelSeriesContainer.Get()) series->UpdateCompletedLevels();
  // Stored before the texts are set, because ShowMenuTexts reads it, also later when the language
  // changes.
  playTextKey_ = playTextKey;
  ShowMenuTexts();
}

void UILevelCTR::ShowMenuTexts() {
  if (Label* text = LevelText.Get()) text->SetText(LocalizedText("SID_LEVEL") + " " + std::to_string(LevelNumber()));
  if (::pigmenta::PlayButton* play = PlayButton.Get()) play->SetMainText(LocalizedText(playTextKey_));
  SetSticker(LevelSticker);
}

void UILevelCTR::HideMenuUI() {
  if (UpperResources* counters = ResContainer.Get()) counters->SetShow(false);
  PopUpPlayButton(false);
  Slide(GalleryButton, false);
  Slide(MissionsButton, false);
  Slide(SettingsButton, false);
  Slide(ShopButton, false);
  PopUpLevelContainers(false);
}

void UILevelCTR::ShowInGameElements() {
  HideMenuUI();
  const ShowHideElement* addElement = AddShellsButton.Get();
  const auto* offers = addElement ? addElement->GetGameObject().GetComponent<::pigmenta::AddShellsButton>() : nullptr;
  // The button stays away when its component reports no offers; if the component is missing, it
  // slides in all the same.
  if (!offers || offers->HasOffers()) Slide(AddShellsButton, true);
  if (::pigmenta::LevelProgressSlider* bar = LevelProgressSlider.Get()) {
    bar->GetGameObject().SetActive(true);
    const int32_t level = LevelNumber();
    // The bar runs from this level to the next: on level 7 its ends are 7 and 8.
    bar->Init(level, level + 1);
    bar->Show(true);
  }
  if (Button* back = BackButton.Get()) back->GetGameObject().SetActive(true);
  if (::pigmenta::ShellsPart* column = ShellsPart.Get()) column->SetNewGame();
}

void UILevelCTR::HideInGameUI() {
  if (CanvasGroup* group = InGameGroup.Get()) {
    // Input is cut at once, so nothing in the group can be pressed while it fades.
    group->Interactable = false;
    group->BlocksRaycasts = false;
    TweenFade(group, 0.0f, kInGameFadeSeconds);
  }
  Slide(AddShellsButton, false);
}

void UILevelCTR::PopUpPlayButton(bool show) {
  ::pigmenta::PlayButton* play = PlayButton.Get();
  if (!play) return;
  // The reference set on the play button comes first; when it is empty, the Button on the same
  // object is used.
  Button* button = play->Button ? play->Button.Get() : play->GetGameObject().GetComponent<Button>();
  // Set before the animation, so a button that is shrinking away takes no more presses.
  if (button) button->Interactable = show;
  Transform* parent = play->GetTransform().Parent();
  if (!parent) return;
  if (show) {
    play->GetGameObject().SetActive(true);
    TweenScale(*parent, 1.0f, kPlayButtonSeconds).SetEase(Ease::OutBack);
    return;
  }
  // The object is switched off when the shrink has ended, not before, or the animation would not
  // be seen. The Ref covers an object destroyed in the meantime.
  Ref<GameObject> object(&play->GetGameObject());
  TweenScale(*parent, 0.0f, kPlayButtonSeconds).SetEase(Ease::InBack).OnComplete([object] {
    if (GameObject* target = object.Get()) target->SetActive(false);
  });
}

void UILevelCTR::PopUpLevelContainers(bool show) {
  // The fill area is off during the fade and comes back on at its end, whether the group was shown
  // or hidden. Without a group there is no fade, so it comes back at once.
  if (GameObject* fill = LevelsUIFillArea.Get()) fill->SetActive(false);
  CanvasGroup* group = LevelsUIGroup.Get();
  Ref<GameObject> fillArea = LevelsUIFillArea;
  auto restore = [fillArea] {
    if (GameObject* fill = fillArea.Get()) fill->SetActive(true);
  };
  if (!group) {
    restore();
    return;
  }
  TweenFade(group, show ? 1.0f : 0.0f, kLevelContainersSeconds).OnComplete(restore);
}

void UILevelCTR::SetSticker(Sticker sticker) {
  if (GameObject* image = StickerImage.Get()) image->SetActive(sticker != Sticker::NONE);
  // Any sticker but NONE shows the image; the label is written for Hard alone and otherwise keeps
  // its text.
  if (sticker == Sticker::Hard) {
    if (Label* label = StickerLabel.Get()) label->SetText(LocalizedText("SID_HARDLEVEL"));
  }
}

void UILevelCTR::OnCatapultUpdate(bool, bool, const std::vector<StrInt>& shells, const std::vector<Ref<Shell>>&,
                                  GameObject*) {
  // Of the whole update the display uses just the waiting list; the column works out what changed.
  if (::pigmenta::ShellsPart* column = ShellsPart.Get()) column->Set(shells);
}

void UILevelCTR::OnLevelProgress(float progress, int32_t, int32_t) {
  if (::pigmenta::LevelProgressSlider* bar = LevelProgressSlider.Get()) bar->GoToValue(progress);
  // A progress of 0.6 moves the bar and ends here; from 1 on the level is complete, and the play
  // elements give way to the continue and share buttons.
  if (progress < 1.0f) return;
  if (Button* back = BackButton.Get()) back->GetGameObject().SetActive(false);
  if (::pigmenta::ShellsPart* column = ShellsPart.Get()) column->Disable(true);
  SetContinueShown(true);
  if (ContinueButton) {
    if (Transform* parent = ContinueButton->GetTransform().Parent()) {
      // The parent is scaled up from the zero size given by Init or by the last
      // HideContinueButton.
      TweenScale(*parent, 1.0f, kContinueSeconds).SetEase(Ease::OutBack);
    }
  }
  Slide(AddShellsButton, false);
}

void UILevelCTR::SetContinueShown(bool shown) {
  if (Button* next = ContinueButton.Get()) next->GetGameObject().SetActive(shown);
  if (Button* share = ShareButton.Get()) share->GetGameObject().SetActive(shown);
}

void UILevelCTR::HideContinueButton() {
  // The controller moves on at once, while the button is still shrinking.
  if (LevelFlow* level = Controller()) level->SetNextLevel();
  Transform* parent = ContinueButton ? ContinueButton->GetTransform().Parent() : nullptr;
  // With no parent to scale there is no animation to wait for, so both buttons go off now.
  if (!parent) {
    SetContinueShown(false);
    return;
  }
  // The display may be destroyed before the shrink ends; the callback then finds null.
  Ref<UILevelCTR> self(this);
  TweenScale(*parent, Vec3(0.0f, 0.0f, 1.0f), kContinueSeconds).SetEase(Ease::InBack).OnComplete([self] {
    if (UILevelCTR* display = self.Get()) display->SetContinueShown(false);
  });
}

void UILevelCTR::OnBackButtonClick() {
  if (LevelFlow* level = Controller()) level->LeaveLevel();
}

void UILevelCTR::Share() {
  // The routine is started on the screenshot component itself, not on this display.
  if (::pigmenta::ScreenShootMaker* maker = ScreenShootMaker.Get()) maker->StartRoutine(maker->TakeScreenshootAndShare());
}

Transform* UILevelCTR::GetNextShellTransformByID(const std::string& bCompBonusId) {
  ::pigmenta::ShellsPart* column = ShellsPart.Get();
  // Without a column the display's own transform is returned, so the result is never null on that
  // path.
  return column ? column->GetNextShellTransformByID(bCompBonusId) : &GetTransform();
}

}  // namespace pigmenta
