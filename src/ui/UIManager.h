#pragma once
// UIManager: the panel manager, a component on the game root. It creates panels from the
// "general" bundle's templates, keeps the open ones on a stack (the last is the top) and
// owns each panel from its show operation until its close ends. Popups appear at once with
// their own animation over whatever is shown; the transition overlay (LoaderBetween) of the
// current scene runs while full-screen panels close.
//
// A panel whose object dies (a scene load mid-close, say) leaves the stack: every reading
// of the stack drops entries whose panel is gone.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "ui/LoaderBetween.h"
#include "ui/Panel.h"

namespace pigmenta {

class BasePanel;
class TermsPanel;
class InfoPanel;

class UIManager final : public Component {
  PG_COMPONENT(UIManager)
 public:
  /// The template names of the panels shown here.
  static constexpr std::string_view kTermsPanel = "TermsPanel";
  static constexpr std::string_view kInfoPanel = "InfoPanel";

  /// The transition overlay of the current scene (SetupForScene finds it).
  Ref<::pigmenta::LoaderBetween> LoaderBetween;
  /// Parent of full-screen panels and most popups / of small popups (info, exit).
  Ref<GameObject> FullscreenPanelsContainer;
  Ref<GameObject> PopupPanelsContainer;
  /// A full-screen panel is being opened / closed (the busy flags).
  bool IsPanelShowing = false;
  bool IsPanelClosing = false;
  /// Whether the resource counters were last asked to show; ShowUpperResChanged tells the
  /// counters of the current scene.
  bool UpperResShown = false;
  Event<bool> ShowUpperResChanged;

  /// Creates the empty panel stack. Called by the game root before its first frame.
  void Init();
  /// Finds the loaded scene's LoaderBetween (inactive ones too) and keeps it.
  void SetupForScene();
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
  /// Asks the counters to slide in or out.
  void SetShowUpperRess(bool isShow);

  /// Shows "TermsPanel" on the main canvas; `acceptCallback` runs when the player accepts.
  /// Nothing without the template or a main canvas (an error line: start-up waits for it).
  TermsPanel* ShowTermsPanel(std::function<void()> acceptCallback);
  /// Shows "InfoPanel" with `text` in the popup container (the safe area before the game
  /// scene has set one).
  InfoPanel* ShowInfoPanel(std::string text);

  // Panels that ship with later parts of the game: until then each does nothing (no panel,
  // no error) and says so by returning false, so callers need no guard.

  /// The daily bonus panel after `delay` s, over another panel when `overOther`; stores the
  /// show date. False when nothing was shown.
  bool ShowDailyBonusPanel(float delay, bool overOther);
  /// The daily gift panel with `gems`, which flies them to the counter.
  bool ShowSubGiftPanel(int32_t gems);
  /// The shop.
  bool ShowShopPanel();

 private:
  template <typename T>
  T* CreatePopup(std::string_view templateName, GameObject* parent);
  void OpenPopup(BasePanel& panel);
  void PrunePanels();
  GameObject* PopupParent();

  std::vector<Ref<Panel>> panels_;
  Ref<Canvas> mainCanvas_;
  Ref<::pigmenta::SafeArea> safeArea_;
};

}  // namespace pigmenta
