#pragma once
// UIManager: the panel manager, a component on the game root. It creates panels from the
// "general" bundle's templates, keeps the open ones on a stack (the last is the top) and
// owns each panel from its show operation until its close ends. Popups appear at once with
// their own animation over whatever is shown; full-screen panels open and close behind the
// transition overlay (LoaderBetween) of the current scene and hide what lies beneath.
//
// Two busy flags keep full-screen transitions from overlapping: while IsPanelShowing or
// IsPanelClosing is set, requests to open or close a full-screen panel are dropped, not
// queued, and the exit question is refused.
//
// A panel whose object dies (a scene load mid-close, say) leaves the stack: every reading
// of the stack drops entries whose panel is gone.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "ui/LoaderBetween.h"
#include "ui/Panel.h"

namespace pigmenta {

class AddShellsPanel;
class BasePanel;
class InfoPanel;
class LevelProgressSlider;
class NoResPanel;
class TermsPanel;
class Template;
class Transform;
class UpperResources;

class UIManager final : public Component {
  PG_COMPONENT(UIManager)
 public:
  /// The template names of the panels shown here.
  static constexpr std::string_view kTermsPanel = "TermsPanel";
  static constexpr std::string_view kInfoPanel = "InfoPanel";
  static constexpr std::string_view kAddShellsPanel = "AddShellsPanel";
  static constexpr std::string_view kInterstitialRewardPanel = "InterstitialRewardPanel";
  static constexpr std::string_view kNoResPanel = "NoResPanel";
  static constexpr std::string_view kGetHealthPanel = "GetHealthPanel";
  static constexpr std::string_view kSubGiftPanel = "SubGiftPanel";
  static constexpr std::string_view kResVFX = "ResVFX";
  static constexpr std::string_view kDailyBonusPanel = "DailyBonusPanel";
  static constexpr std::string_view kAchievementsPanel = "AchievementsPanel";
  static constexpr std::string_view kGalleryPanel = "GalleryPanel";
  static constexpr std::string_view kSettingsPanel = "SettingsPanel";
  static constexpr std::string_view kExitPanel = "ExitPanel";
  static constexpr std::string_view kRemovePicturePanel = "RemovePicturePanel";
  static constexpr std::string_view kImportPanel = "ImportPanel";
  static constexpr std::string_view kShopPanel = "ShopPanel";
  static constexpr std::string_view kFreeGemsPanel = "FreeGemsPanel";
  static constexpr std::string_view kResourcesAddedPanel = "ResourcesAddedPanel";
  static constexpr std::string_view kGemsForSeriesPanel = "GemsForSeriesPanel";
  /// Shown (in English, and as an error line) when no rewarded video can be played.
  static constexpr std::string_view kNoAdsText = "No Ads available right now";
  /// Seconds after the shop began closing at which the free-gems offer opens.
  static constexpr float kFreeGemsAfterShopSeconds = 0.5f;

  /// The full-screen panels: each has its busy flag (the gallery has none).
  enum class FullscreenKind { Shop, DailyBonus, Achievements, Gallery };
  /// Sets up a freshly created full-screen panel; `close` starts its close behind the overlay.
  using FullscreenInit = std::function<void(Panel& panel, std::function<void()> close)>;

  /// The transition overlay of the current scene: the boot scene wires it (required), the
  /// game scene's display hands in its own (SetupForScene).
  Ref<::pigmenta::LoaderBetween> LoaderBetween;
  /// Parent of full-screen panels and most popups / of small popups (info, exit).
  Ref<GameObject> FullscreenPanelsContainer;
  Ref<GameObject> PopupPanelsContainer;
  /// The in-level display; hidden while a full-screen panel covers the level.
  Ref<GameObject> UIElementsContainer;
  /// The gem and health counters, and the progress bar sharing the top of the screen.
  Ref<UpperResources> ResContainer;
  Ref<::pigmenta::LevelProgressSlider> LevelProgressSlider;
  bool IsShopPanelShown = false;
  bool IsDailyBonusPanelShown = false;
  bool IsAchievementsPanelShown = false;
  /// A full-screen panel is being opened / closed (the busy flags).
  bool IsPanelShowing = false;
  bool IsPanelClosing = false;
  /// Whether the resource counters were last asked to show; raised on every request.
  bool UpperResShown = false;
  Event<bool> ShowUpperResChanged;
  /// A panel asks to buy this many lives for gems; the game root listens and buys them.
  Event<int32_t> BuyHealthForGemsRequested;

  /// Creates the empty panel stack and the back-key handler on this object, and follows the
  /// wallet's flying gains and the lives catching up (found in the world's services).
  /// Called by the game root before its first frame, once its managers are registered.
  void Init();
  /// Keeps the loaded scene's transition overlay, as its wiring hands it in; with null the
  /// transitions run without one (the scene's check has said it was not wired).
  void SetupForScene(::pigmenta::LoaderBetween* overlay);
  /// Keeps the game scene's references (the in-level display passes them when it starts).
  void SetGameSceneUI(GameObject* fullscreenPContainer, GameObject* popupPContainer, GameObject* uiElementsContainer,
                      UpperResources* resContainer, ::pigmenta::LevelProgressSlider* levelProgressSlider);
  /// Forgets the cached canvas and safe area; called just before the game scene loads.
  void ResetCanvasAndSafeArea();
  /// The object tagged "MainCanvas" with its Canvas, cached while it lives; nullptr when none.
  Canvas* MainCanvas();
  /// The safe-area element under the main canvas; nullptr when none.
  ::pigmenta::SafeArea* SafeArea();

  /// The open panels, bottom to top (dead ones dropped first).
  const std::vector<Ref<Panel>>& Panels();
  bool IsSomePanelOpened();
  /// Starts ClosePanel for the top panel, unless that panel ignores the back key.
  void CloseTopPanel();
  /// A popup: asks it to close (its callbacks do the rest). A full-screen panel: behind
  /// the overlay, removed and destroyed; refused while a full-screen transition runs.
  Routine ClosePanel(Ref<Panel> panel);
  /// The popups' close callbacks: closing began (decides the counters) / the close ended
  /// (the panel leaves the stack and its object is destroyed).
  void OnPanelClosingStart(Panel* panel);
  void OnPanelClosingFinish(Panel* panel);
  /// Hides / shows the uppermost full-screen panel, or the level and its display when
  /// there is none.
  void HideLastPanel();
  void ShowLastPanel();

  /// Asks the counters to slide in or out; the progress bar shows exactly when they hide.
  void SetShowUpperRess(bool isShow);
  /// The counter of `res`'s type re-reads the wallet.
  void UpdateResourcePanel(const Resource& res);
  /// Flies `res`'s icons from `resTransform` (the safe area when null) to its counter; the
  /// counter updates when they land. Nothing without the "ResVFX" template.
  void ShowVFX(const Resource& res, Transform* resTransform);

  /// The full-screen routine: after `delaySeconds`, refused while busy or while a panel of
  /// `kind` is open (the daily bonus with `force` ignores the busy flag), the template is
  /// made under the full-screen container behind the overlay, `init` sets it up, the
  /// panel or level beneath is hidden. False at once when the template is missing.
  bool ShowFullscreenPanel(FullscreenKind kind, std::string_view templateName, FullscreenInit init,
                           float delaySeconds = 0.0f, bool force = false);

  /// Shows "TermsPanel" on the main canvas; `acceptCallback` runs when the player accepts.
  /// Nothing without the template or a main canvas (an error line: start-up waits for it).
  TermsPanel* ShowTermsPanel(std::function<void()> acceptCallback);
  /// Shows "InfoPanel" with `text` in the popup container (the safe area before the game
  /// scene has set one).
  InfoPanel* ShowInfoPanel(std::string text);
  /// The info panel with the localised "SID_NO_INTERNET".
  InfoPanel* ShowNoInternetPanel();
  /// The info panel with "No Ads available right now", also logged as an error line.
  InfoPanel* ShowNoAdsPanel();
  /// The shell shop after a failure or from the add button: `shells` for gems at
  /// `priceCoef` (the first `adsButtonsNum` for a video), `startLevel` gets the bought
  /// uids, `closeCallback` runs when the player declines. Needs the main canvas.
  AddShellsPanel* ShowAddShellsPanel(const std::vector<StrInt>& shells, float priceCoef,
                                     std::function<void(const std::vector<std::string>&)> startLevel,
                                     std::function<void()> closeCallback, int32_t adsButtonsNum);
  /// The gift of one free shell kind at the start of play. Needs the main canvas.
  AddShellsPanel* ShowSubGiftShellsPanel(const std::vector<StrInt>& shells, std::function<void()> startLevel);
  /// The offer of one shell kind for a video before a replay; `startLevel` restarts.
  AddShellsPanel* ShowAdsShellsPanel(const std::vector<StrInt>& shells, std::function<void()> startLevel);
  /// The way to the shop after a payment the wallet could not cover. Needs the main canvas.
  NoResPanel* ShowNoResPanel();
  /// The offer of one life for gems or a video, with the refill countdown. Needs the main
  /// canvas and the template; false when nothing was shown.
  bool ShowGetHealthPanel();

  /// The daily bonus panel after `delay` s, over another panel when `overOther`; stores the
  /// show date when it opens. False when it cannot be shown (no template).
  bool ShowDailyBonusPanel(float delay, bool overOther);
  /// The achievements panel with the achievements front's progress. False without template.
  bool ShowAchievementsPanel();
  /// The gallery of every configured level and the player's own pictures, behind the overlay
  /// (the full-screen routine); `highlightUID` names a tile to scroll to and make stand out.
  /// An open gallery shows its own pictures again instead (and makes the tile stand out).
  bool ShowGalleryPanel(const std::string& highlightUID);
  bool ShowGalleryPanel() { return ShowGalleryPanel(std::string()); }
  /// The question before an own picture is removed; `yes` removes it. In the popup container.
  bool ShowRemovePicturePanel(const std::string& pictureName, std::function<void()> yes);
  /// Bakes a dropped picture file into an own picture, with its progress; then the gallery
  /// with the new tile, or the reason it was refused. One import at a time: a file dropped
  /// while one runs is refused with a warning.
  bool ShowImportPanel(const std::string& path);
  /// The settings popup in the full-screen container.
  bool ShowSettingsPanel();
  /// The exit question in the popup container; yes quits through the game root's CloseGame.
  /// Refused while a full-screen panel is being opened.
  bool ShowExitPanel();
  /// The shop, behind the overlay; closing it offers free gems 0.5 s later. False when the
  /// template is missing.
  bool ShowShopPanel();
  /// The offer of gems for a video (the popup container).
  bool ShowFreeGemsPanel();
  /// What a shop video paid (already in the wallet, unannounced); its close flies the first
  /// resource to its counter. Needs the main canvas.
  bool ShowResourcesAddedPanel(const std::vector<Resource>& resList);
  /// The series gems once more for a video (the configured gems per series). Needs the main
  /// canvas.
  bool ShowGemsForLevelSeriesAdded();

  // Panels that ship with later parts of the game: until then each does nothing (no panel,
  // no error) and says so by returning false, so callers need no guard.

  /// The daily gift panel with `gems`, which flies them to the counter; a count of 0 or
  /// less logs "NumEverydayGems must be greater than 0".
  bool ShowSubGiftPanel(int32_t gems);

 private:
  struct FullscreenEntry {
    Ref<Panel> panel;
    FullscreenKind kind;
  };
  Routine FullscreenRoutine(FullscreenKind kind, const Template* source, FullscreenInit init, float delaySeconds,
                            bool force);
  bool& FlagOf(FullscreenKind kind);
  bool IsRefused(FullscreenKind kind, bool force) const;
  Routine FreeGemsAfterShop();
  template <typename T>
  T* CreatePopup(std::string_view templateName, GameObject* parent);
  template <typename T>
  T* CreateCanvasPopup(std::string_view templateName, bool showCounters);
  void OpenPopup(BasePanel& panel);
  void PrunePanels();
  GameObject* PopupParent();
  GameObject* FullscreenParent();

  std::vector<Ref<Panel>> panels_;
  std::vector<FullscreenEntry> fullscreen_;
  Ref<Canvas> mainCanvas_;
  Ref<::pigmenta::SafeArea> safeArea_;
  const Template* resVfxPrefab_ = nullptr;
  Connection walletEffectConnection_;
  Connection healthCaughtUpConnection_;
};

}  // namespace pigmenta
