#pragma once
// UILevelCTR: the display over the game scene while a level is on screen, with two faces
// the level controller switches by state: the menu (play button, level number, sticker,
// counters, settings, shop, gallery and missions buttons) before a level starts and after
// it ends, and the in-game face during play (the shell column, the progress bar, the back
// and add-shells buttons, and the continue and share buttons once the picture is whole).
//
// The level controller hands itself in (Init); without one the buttons that need it do nothing.
#include <string>
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "level/LevelTypes.h"
#include "ui/LevelFlow.h"

namespace pigmenta {

class Catapult;
class LevelProgressSlider;
class LevelSeriesContainer;
class LoaderBetween;
class PlayButton;
class ScreenShootMaker;
class Shell;
class ShellsPart;
class ShowHideElement;
class Transform;
class UpperResources;

class UILevelCTR final : public Component {
  PG_COMPONENT(UILevelCTR)
 public:
  /// Seconds: the in-game face fading out, the menu after a failure, the continue button.
  static constexpr float kInGameFadeSeconds = 0.5f;
  static constexpr float kMenuAfterRetrySeconds = 0.8f;
  static constexpr float kContinueSeconds = 0.8f;
  static constexpr float kPlayButtonSeconds = 0.5f;
  static constexpr float kLevelContainersSeconds = 0.2f;

  Ref<GameObject> FullscreenPanelsContainer;
  Ref<GameObject> PopupPanelsContainer;
  Ref<::pigmenta::ShellsPart> ShellsPart;
  Ref<ShowHideElement> AddShellsButton;
  Ref<::pigmenta::LevelProgressSlider> LevelProgressSlider;
  Ref<ShowHideElement> SettingsButton;
  Ref<ShowHideElement> ShopButton;
  Ref<::pigmenta::PlayButton> PlayButton;
  Ref<Button> BackButton;
  Ref<ShowHideElement> GalleryButton;
  Ref<ShowHideElement> MissionsButton;
  Ref<GameObject> StickerImage;
  Ref<Label> StickerLabel;
  Ref<::pigmenta::LevelSeriesContainer> LevelSeriesContainer;
  /// Fades the level text (and the series strip) in the menu.
  Ref<CanvasGroup> LevelsUIGroup;
  Ref<GameObject> LevelsUIFillArea;
  Ref<GameObject> UIElementsContainer;
  Ref<CanvasGroup> InGameGroup;
  Ref<UpperResources> ResContainer;
  Ref<Label> LevelText;
  Ref<Button> ContinueButton;
  Ref<Button> ShareButton;
  Ref<::pigmenta::ScreenShootMaker> ScreenShootMaker;
  /// The game scene's transition overlay (the scene wires it; required): Init hands it to
  /// the panel manager, and the level controller hides it once the first level is built.
  Ref<::pigmenta::LoaderBetween> SceneLoader;
  /// The sticker of the level being played; the level controller sets it as it builds one.
  Sticker LevelSticker = Sticker::NONE;

  /// Once when the controller starts: hands the panel manager this scene's overlay and containers,
  /// follows the controller's catapult and progress, sets up the counters and the buttons
  /// (the play and add-shells buttons call back into the display, which asks `controller`;
  /// a sandbox display has none).
  void Init(LevelFlow* controller, Catapult* catapult);
  void OnDestroy() override;
  /// Switches the faces for a level state (START, GAME, NEXT, RETRY; others do nothing).
  void ShowElementsForState(LevelState state);
  void HideInGameUI();
  void HideMenuUI();
  /// Where granted shells land: the icon of the last view of the shell column.
  Transform* GetNextShellTransformByID(const std::string& bCompBonusId);

  void OnCatapultUpdate(bool isShootMade, bool isOnLaunch, const std::vector<StrInt>& shells,
                        const std::vector<Ref<Shell>>& activeShells, GameObject* loadedShell);
  void OnLevelProgress(float progress, int32_t numShotsMade, int32_t numPolygonsDestroyed);
  void OnBackButtonClick();
  void HideContinueButton();
  void Share();
  void SetSticker(Sticker sticker);

 private:
  LevelFlow* Controller() const { return controller_.Get(); }
  /// What the play button does in the controller's state: replay, next level or start.
  void Play();
  int32_t LevelNumber() const;
  void ShowMenuUI(const std::string& playTextKey);
  void ShowInGameUI();
  void ShowInGameElements();
  void PopUpPlayButton(bool show);
  void PopUpLevelContainers(bool show);
  void SetContinueShown(bool shown);
  void BindMenuButtons();
  /// The menu's texts set here (not by a LocaleText), again in the language now in use.
  void ShowMenuTexts();
  Routine MenuAfterRetry();

  std::vector<Connection> connections_;
  RoutineHandle retryMenu_;
  Ref<LevelFlow> controller_;
  std::string playTextKey_ = "SID_PLAY";
};

}  // namespace pigmenta
