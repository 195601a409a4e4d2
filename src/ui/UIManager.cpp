#include "ui/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "game/Constants.h"
#include "ui/BasePanel.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/TermsPanel.h"

namespace pigmenta {

PG_REFLECT(UIManager, PG_FIELD(LoaderBetween), PG_FIELD(FullscreenPanelsContainer), PG_FIELD(PopupPanelsContainer))

void UIManager::Init() { panels_.clear(); }

void UIManager::SetupForScene() { LoaderBetween = GetWorld().FindObjectOfType<::pigmenta::LoaderBetween>(true); }

void UIManager::ResetCanvasAndSafeArea() {
  mainCanvas_.Reset();
  safeArea_.Reset();
}

Canvas* UIManager::MainCanvas() {
  if (Canvas* cached = mainCanvas_.Get()) return cached;
  GameObject* tagged = GetWorld().FindWithTag(Constants::Tags::MainCanvas);
  mainCanvas_ = tagged ? tagged->GetComponent<Canvas>() : nullptr;
  if (mainCanvas_) safeArea_ = tagged->GetComponentInChildren<::pigmenta::SafeArea>(true);
  return mainCanvas_.Get();
}

SafeArea* UIManager::SafeArea() {
  if (!safeArea_) {
    if (Canvas* canvas = MainCanvas()) safeArea_ = canvas->GetGameObject().GetComponentInChildren<::pigmenta::SafeArea>(true);
  }
  return safeArea_.Get();
}

void UIManager::PrunePanels() {
  std::erase_if(panels_, [](const Ref<Panel>& panel) { return !panel; });
}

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

Routine UIManager::ClosePanel(Ref<Panel> panel) {
  Panel* target = panel.Get();
  if (!target) co_return;
  if (target->IsPopup()) {
    if (auto* popup = dynamic_cast<BasePanel*>(target)) popup->Close();
    co_return;
  }
  if (IsPanelShowing || IsPanelClosing) co_return;
  IsPanelClosing = true;
  if (::pigmenta::LoaderBetween* loader = LoaderBetween.Get()) co_await loader->Show();
  if (panel) OnPanelClosingFinish(panel.Get());
  IsPanelClosing = false;  // also when the panel died meanwhile
  if (::pigmenta::LoaderBetween* loader = LoaderBetween.Get()) co_await loader->Hide();
}

void UIManager::OnPanelClosingStart(Panel* /*panel*/) {
  PrunePanels();
  if (panels_.size() >= 2) {
    if (const Panel* below = panels_[panels_.size() - 2].Get()) SetShowUpperRess(below->IsNeedRes());
  }
}

void UIManager::OnPanelClosingFinish(Panel* panel) {
  if (panel) {
    std::erase_if(panels_, [panel](const Ref<Panel>& entry) { return entry == panel; });
    GetWorld().Destroy(&panel->GetGameObject());
  }
  PrunePanels();
  IsPanelClosing = false;
}

void UIManager::SetShowUpperRess(bool isShow) {
  UpperResShown = isShow;
  ShowUpperResChanged.Raise(isShow);
}

template <typename T>
T* UIManager::CreatePopup(std::string_view templateName, GameObject* parent) {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  if (!library || !library->Find(templateName)) return nullptr;
  GameObject* object = library->Instantiate(templateName, GetWorld(), parent ? &parent->GetTransform() : nullptr);
  if (!object) return nullptr;
  T* panel = object->GetComponent<T>();
  if (!panel) {
    LogError("{0} Template {1} has no {2}", GetGameObject().Name(), templateName, T::StaticTypeName());
    GetWorld().Destroy(object);
    return nullptr;
  }
  PrunePanels();
  panels_.emplace_back(panel);
  return panel;
}

void UIManager::OpenPopup(BasePanel& panel) {
  Ref<UIManager> self(this);
  panel.InitCloseCallbacks(
      [self](Panel* closing) {
        if (UIManager* manager = self.Get()) manager->OnPanelClosingStart(closing);
      },
      [self](Panel* closed) {
        if (UIManager* manager = self.Get()) manager->OnPanelClosingFinish(closed);
      });
  panel.Show();
}

GameObject* UIManager::PopupParent() {
  if (GameObject* container = PopupPanelsContainer.Get()) return container;
  if (::pigmenta::SafeArea* area = SafeArea()) return &area->GetGameObject();
  Canvas* canvas = MainCanvas();
  return canvas ? &canvas->GetGameObject() : nullptr;
}

TermsPanel* UIManager::ShowTermsPanel(std::function<void()> acceptCallback) {
  Canvas* canvas = MainCanvas();
  if (!canvas) {
    LogError("{0} ShowTermsPanel: no object tagged {1}", GetGameObject().Name(), Constants::Tags::MainCanvas);
    return nullptr;
  }
  TermsPanel* panel = CreatePopup<TermsPanel>(kTermsPanel, &canvas->GetGameObject());
  if (!panel) {
    LogError("{0} ShowTermsPanel: template {1} is missing", GetGameObject().Name(), kTermsPanel);
    return nullptr;
  }
  panel->Init(std::move(acceptCallback));
  OpenPopup(*panel);
  return panel;
}

InfoPanel* UIManager::ShowInfoPanel(std::string text) {
  InfoPanel* panel = CreatePopup<InfoPanel>(kInfoPanel, PopupParent());
  if (!panel) return nullptr;
  panel->Init(std::move(text));
  OpenPopup(*panel);
  return panel;
}

// The daily bonus, the daily gift and the shop ship with their own parts of the game; until
// their panels exist there is nothing to open, and their callers carry on without one.
bool UIManager::ShowDailyBonusPanel(float /*delay*/, bool /*overOther*/) { return false; }
bool UIManager::ShowSubGiftPanel(int32_t /*gems*/) { return false; }
bool UIManager::ShowShopPanel() { return false; }

}  // namespace pigmenta
