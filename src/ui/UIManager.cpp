/*
 * Keeps the stack of open panels and a parallel list of the full-screen ones, and decides what is
 * visible beneath them. A full-screen close passes from CloseTopPanel to ClosePanel, which raises
 * the overlay, removes the panel through OnPanelClosingFinish, reveals what lies below and lifts
 * the overlay again. Popups run their own closing and report back through the two OnPanelClosing
 * callbacks. The gem and life counters and the level's progress bar share one switch,
 * SetShowUpperRess, while wallet gains arrive as events and end in a counter update. Scene objects
 * are held as Refs and tested before use, because they can die while the manager lives on.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "ui/AndroidBackButtonHandler.h"
#include "ui/BasePanel.h"
#include "ui/GameRootAccess.h"
#include "ui/LevelFlow.h"
#include "ui/LevelProgressSlider.h"
#include "ui/ResVFX.h"
#include "ui/UpperResources.h"

namespace pigmenta {

PG_REFLECT(UIManager, PG_REQUIRED(LoaderBetween), PG_FIELD(FullscreenPanelsContainer), PG_FIELD(PopupPanelsContainer),
           PG_FIELD(UIElementsContainer), PG_FIELD(ResContainer), PG_FIELD(LevelProgressSlider),
           PG_FIELD(IsShopPanelShown), PG_FIELD(IsDailyBonusPanelShown), PG_FIELD(IsAchievementsPanelShown),
           PG_FIELD(IsPanelShowing), PG_FIELD(IsPanelClosing))
PG_EXPORT_COMPONENT(UIManager)

void UIManager::Init() {
  panels_.clear();
  fullscreen_.clear();
  if (!GetGameObject().GetComponent<AndroidBackButtonHandler>()) GetGameObject().AddComponent<AndroidBackButtonHandler>();
  // The wallet and the lives announce; the panel manager shows. They never call up to it.
  walletEffectConnection_.Disconnect();
  // Both old connections are dropped before subscribing, so running Init again cannot leave a
  // handler of the earlier run attached.
  healthCaughtUpConnection_.Disconnect();
  if (ResourcesManager* wallet = GetWorld().Services().Get<ResourcesManager>()) {
    walletEffectConnection_ = wallet->OnShowResEffectEvent.Connect([this](const Resource& res) { ShowVFX(res, nullptr); });
  }
  if (HealthManager* health = GetWorld().Services().Get<HealthManager>()) {
    healthCaughtUpConnection_ =
        health->OnCaughtUpEvent.Connect([this] { UpdateResourcePanel(Resource(ResType::HEALTH, 0)); });
  }
}

void UIManager::SetupForScene(::pigmenta::LoaderBetween* overlay) { LoaderBetween = overlay; }

void UIManager::SetGameSceneUI(GameObject* fullscreenPContainer, GameObject* popupPContainer,
                               GameObject* uiElementsContainer, UpperResources* resContainer,
                               ::pigmenta::LevelProgressSlider* levelProgressSlider) {
  FullscreenPanelsContainer = fullscreenPContainer;
  PopupPanelsContainer = popupPContainer;
  UIElementsContainer = uiElementsContainer;
  ResContainer = resContainer;
  LevelProgressSlider = levelProgressSlider;
}

// Both caches go together: SafeArea returns its cached element without asking for the canvas, so
// clearing the canvas alone could leave the old scene's area in use.
void UIManager::ResetCanvasAndSafeArea() {
  mainCanvas_.Reset();
  safeArea_.Reset();
}

Canvas* UIManager::MainCanvas() {
  if (Canvas* cached = mainCanvas_.Get()) return cached;
  mainCanvas_ = FindMainCanvas(GetWorld());
  if (Canvas* canvas = mainCanvas_.Get()) safeArea_ = FindSafeArea(*canvas);
  return mainCanvas_.Get();
}

SafeArea* UIManager::SafeArea() {
  // Checked apart from the canvas, since the area can be gone while the cached canvas still lives,
  // and MainCanvas searches for the area only when it has to find the canvas again.
  if (!safeArea_) {
    if (Canvas* canvas = MainCanvas()) safeArea_ = FindSafeArea(*canvas);
  }
  return safeArea_.Get();
}

void UIManager::PrunePanels() {
  std::erase_if(panels_, [](const Ref<Panel>& panel) { return !panel; });
  std::erase_if(fullscreen_, [](const FullscreenEntry& entry) { return !entry.panel; });
}

// Returns the live stack, not a copy: opening or closing a panel while iterating over it
// invalidates the iteration.
const std::vector<Ref<Panel>>& UIManager::Panels() {
  PrunePanels();
  return panels_;
}

bool UIManager::IsSomePanelOpened() { return !Panels().empty(); }

void UIManager::CloseTopPanel() {
  if (!IsSomePanelOpened()) return;
  Panel* top = panels_.back().Get();
  if (!top || !top->ClosesOnBack()) return;
  StartRoutine(ClosePanel(top));
}

// Takes a Ref by value because the routine outlives the call and the panel may die while it waits
// for the overlay.
Routine UIManager::ClosePanel(Ref<Panel> panel) {
  Panel* target = panel.Get();
  if (!target) co_return;
  if (target->IsPopup()) {
    if (auto* popup = dynamic_cast<BasePanel*>(target)) popup->Close();
    co_return;
  }
  // Tested and set with no wait in between, so a second full-screen close arriving during the
  // overlay's animation is dropped.
  if (IsPanelShowing || IsPanelClosing) co_return;
  IsPanelClosing = true;
  for (const FullscreenEntry& entry : fullscreen_) {
    if (entry.panel != target) continue;
    FlagOf(entry.kind) = false;
    // Leaving the shop, by its button or the back key, always ends in the offer of free gems.
    if (entry.kind == FullscreenKind::Shop) StartRoutine(FreeGemsAfterShop());
  }
  if (::pigmenta::LoaderBetween* loader = LoaderBetween.Get()) co_await loader->Show();
  // The Ref is tested again, as the panel may have been destroyed during the wait.
  if (panel) OnPanelClosingFinish(panel.Get());
  IsPanelClosing = false;  // also when the panel died meanwhile
  // Comes before the overlay hides, so the panel or level beneath is already active when it is
  // uncovered.
  ShowLastPanel();
  // The overlay is read afresh, since SetupForScene may have replaced it during the first wait.
  if (::pigmenta::LoaderBetween* loader = LoaderBetween.Get()) co_await loader->Hide();
}

void UIManager::OnPanelClosingStart(Panel* /*panel*/) {
  PrunePanels();
  // The closing panel is still on the stack and taken to be its top, so the one below sits at size
  // - 2: with two panels open, index 0 decides whether the counters show.
  if (panels_.size() >= 2) {
    if (const Panel* below = panels_[panels_.size() - 2].Get()) SetShowUpperRess(below->IsNeedRes());
    return;
  }
  // The last panel is going: in play the progress bar takes the top of the screen back,
  // in the menus the counters stay.
  if (const LevelFlow* level = GameLevelController()) SetShowUpperRess(level->CurrentState() != LevelState::GAME);
}

void UIManager::OnPanelClosingFinish(Panel* panel) {
  if (panel) {
    std::erase_if(panels_, [panel](const Ref<Panel>& entry) { return entry == panel; });
    GetWorld().Destroy(&panel->GetGameObject());
  }
  PrunePanels();
  IsPanelClosing = false;
}

void UIManager::HideLastPanel() {
  PrunePanels();
  // Walks down from the top past popups: with a gallery under a popup, the gallery is hidden and
  // the popup stays. The level is hidden only when no full-screen panel is found.
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    if (Panel* panel = it->Get(); panel && !panel->IsPopup()) {
      panel->GetGameObject().SetActive(false);
      return;
    }
  }
  if (GameObject* display = UIElementsContainer.Get()) display->SetActive(false);
  if (LevelFlow* level = GameLevelController()) level->SetShow(false);
}

void UIManager::ShowLastPanel() {
  PrunePanels();
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    if (Panel* panel = it->Get(); panel && !panel->IsPopup()) {
      panel->GetGameObject().SetActive(true);
      // Returning here leaves the counters as they are; they are brought back only when the level
      // itself reappears.
      return;
    }
  }
  SetShowUpperRess(true);
  if (GameObject* display = UIElementsContainer.Get()) display->SetActive(true);
  if (LevelFlow* level = GameLevelController()) level->SetShow(true);
}

void UIManager::SetShowUpperRess(bool isShow) {
  // Stored before the event is raised, so a listener that reads the field sees the new value.
  UpperResShown = isShow;
  if (UpperResources* counters = ResContainer.Get()) counters->SetShow(isShow);
  if (::pigmenta::LevelProgressSlider* bar = LevelProgressSlider.Get()) bar->Show(!isShow);
  ShowUpperResChanged.Raise(isShow);
}

void UIManager::UpdateResourcePanel(const Resource& res) {
  if (UpperResources* counters = ResContainer.Get()) counters->UpdateResources(res);
}

void UIManager::ShowVFX(const Resource& res, Transform* resTransform) {
  // A template once found is kept for later calls; a failed search is repeated on the next one.
  if (!resVfxPrefab_) {
    auto* library = GetWorld().Services().Get<TemplateLibrary>();
    resVfxPrefab_ = library ? library->Find(kResVFX) : nullptr;
    // Without the effect the reward still reaches its counter, only without the flight.
    if (!resVfxPrefab_) {
      UpdateResourcePanel(res);
      return;
    }
  }
  ::pigmenta::SafeArea* area = SafeArea();
  Transform* parent = area ? &area->GetTransform() : nullptr;
  Transform* from = resTransform ? resTransform : parent;
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  GameObject* object = resVfxPrefab_->Instantiate(GetWorld(), parent, std::nullopt, std::nullopt,
                                                  library ? library->Lookup() : TemplateLookup{});
  ResVFX* effect = object ? object->GetComponent<ResVFX>() : nullptr;
  if (!effect) {
    // An instance lacking the effect component is destroyed, so it does not linger on screen, and
    // the counter updates at once.
    if (object) GetWorld().Destroy(object);
    UpdateResourcePanel(res);
    return;
  }
  if (from) object->GetTransform().SetPosition(from->Position());
  Transform* destination = nullptr;
  if (UpperResources* counters = ResContainer.Get()) {
    // Every type other than HEALTH flies to the gem counter; without counters the destination
    // stays null.
    destination = res.Type == ResType::HEALTH ? counters->HealthTransform() : counters->GemsTransform();
  }
  // The callback runs when the icons land, possibly after this manager is gone, so it holds a Ref
  // and does nothing once that is empty.
  Ref<UIManager> self(this);
  effect->Init(res, destination, [self](const Resource& arrived) {
    if (UIManager* manager = self.Get()) manager->UpdateResourcePanel(arrived);
  });
}

}  // namespace pigmenta
