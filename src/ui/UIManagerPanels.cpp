// The show operations of the panel manager: the full-screen routine and the popups.
#include <algorithm>

#include "common/Constants.h"
#include "config/ConfigManager.h"
#include "config/UIText.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "state/AchievementsManager.h"
#include "state/SaveManager.h"
#include "ui/BasePanel.h"
#include "ui/GameRootAccess.h"
#include "ui/ShopPanel.h"
#include "ui/UIManager.h"
#include "ui/panels/AchievementsPanel.h"
#include "ui/panels/AddShellsPanel.h"
#include "ui/panels/DailyBonusPanel.h"
#include "ui/panels/ExitPanel.h"
#include "ui/panels/ImportPanel.h"
#include "ui/panels/RemovePicturePanel.h"
#include "ui/panels/FreeGemsPanel.h"
#include "ui/panels/GalleryPanel.h"
#include "ui/panels/GemsForSeriesPanel.h"
#include "ui/panels/GetHealthPanel.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/NoResPanel.h"
#include "ui/panels/ResourcesAddedPanel.h"
#include "ui/panels/SettingsPanel.h"
#include "ui/panels/SubGiftPanel.h"
#include "ui/panels/TermsPanel.h"

namespace pigmenta {

// Gives the flag by reference so that FullscreenRoutine can set it when a panel starts to open and
// clear it again when the template turns out to have no Panel. That routine skips the call for the
// gallery, because there it would get the busy flag.
bool& UIManager::FlagOf(FullscreenKind kind) {
  switch (kind) {
    case FullscreenKind::Shop: return IsShopPanelShown;
    case FullscreenKind::DailyBonus: return IsDailyBonusPanelShown;
    case FullscreenKind::Achievements: return IsAchievementsPanelShown;
    case FullscreenKind::Gallery: break;
  }
  return IsPanelShowing;  // the gallery's only guard is the busy flag itself
}

// Tests two things: IsPanelShowing, which FullscreenRoutine holds during a transition, and the
// kind's own flag, which stops a second copy of the same panel. A kind outside the switch is
// refused.
bool UIManager::IsRefused(FullscreenKind kind, bool force) const {
  switch (kind) {
    case FullscreenKind::Shop: return IsPanelShowing || IsShopPanelShown;
    case FullscreenKind::Achievements: return IsPanelShowing || IsAchievementsPanelShown;
    case FullscreenKind::Gallery: return IsPanelShowing;
    // Force lifts the busy test but not the panel's own flag. With IsPanelShowing true and
    // IsDailyBonusPanelShown false, force lets the bonus through and an unforced request is
    // refused; with IsDailyBonusPanelShown true both are refused.
    case FullscreenKind::DailyBonus: return IsDailyBonusPanelShown || (IsPanelShowing && !force);
  }
  return true;
}

// True means only that the routine was started. The refusal test and the search for the Panel
// component run inside FullscreenRoutine, possibly after the delay, so a caller can get true and
// still see no panel. False means that the library or the template is missing.
bool UIManager::ShowFullscreenPanel(FullscreenKind kind, std::string_view templateName, FullscreenInit init,
                                    float delaySeconds, bool force) {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  const Template* source = library ? library->Find(templateName) : nullptr;
  if (!source) return false;
  StartRoutine(FullscreenRoutine(kind, source, std::move(init), delaySeconds, force));
  return true;
}

// Takes init by value, so the callable lives in the coroutine across its waits; source is a plain
// pointer, so the template has to stay alive as long. The steps run in a fixed order: wait, test,
// raise the flags, build the object hidden, bring in the loader, swap the panels, take the loader
// away, drop the busy flag.
Routine UIManager::FullscreenRoutine(FullscreenKind kind, const Template* source, FullscreenInit init,
                                     float delaySeconds, bool force) {
  if (delaySeconds > 0.0f) co_await Seconds(delaySeconds);
  // Tested after the delay, since another panel may have started to open in the meantime. Nothing
  // suspends between this test and the raised flags, so of two unforced requests waiting side by
  // side the second finds the busy flag set.
  if (IsRefused(kind, force)) co_return;
  IsPanelShowing = true;
  if (kind == FullscreenKind::Gallery) {
    SetShowUpperRess(false);
  } else {
    FlagOf(kind) = true;
  }
  GameObject* parent = FullscreenParent();
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  GameObject* object = source->Instantiate(GetWorld(), parent ? &parent->GetTransform() : nullptr, std::nullopt,
                                           std::nullopt, library ? library->Lookup() : TemplateLookup{});
  // Held as a Ref because the panel can be destroyed while the loader is awaited; the later tests
  // of panel rely on that.
  Ref<Panel> panel = object ? object->GetComponent<Panel>() : nullptr;
  if (!panel) {
    LogError("{0} Template {1} has no Panel", GetGameObject().Name(), source->Name());
    if (object) GetWorld().Destroy(object);
    // Both flags have to drop on this path, or IsRefused would go on turning away later requests.
    // The loader has not been shown yet, so there is none to hide.
    IsPanelShowing = false;
    if (kind != FullscreenKind::Gallery) FlagOf(kind) = false;
    co_return;
  }
  // Stays inactive while the loader comes in, and is activated only after the previous panel has
  // been dealt with.
  object->SetActive(false);
  if (::pigmenta::LoaderBetween* loader = LoaderBetween.Get()) co_await loader->Show();
  // A panel lost during the wait skips the swap, but the loader is still hidden and the busy flag
  // still dropped below.
  if (panel) {
    // Has to run before the new panel joins panels_, while the last entry is still an older one.
    HideLastPanel();
    panels_.emplace_back(panel);
    fullscreen_.push_back({panel, kind});
    // The close callback is handed to the panel and may run much later, so it holds Refs to the
    // manager and the panel and checks both at the time of the call.
    Ref<UIManager> self(this);
    auto close = [self, panel] {
      UIManager* manager = self.Get();
      // Once the panel has left the stack its close has happened; a late tap does nothing.
      if (!manager || !panel || std::find(manager->panels_.begin(), manager->panels_.end(), panel) == manager->panels_.end()) {
        return;
      }
      manager->StartRoutine(manager->ClosePanel(panel));
    };
    // The shop and the gallery lay themselves out when active; the others are set up first.
    const bool activateFirst = kind == FullscreenKind::Shop || kind == FullscreenKind::Gallery;
    if (activateFirst) panel->GetGameObject().SetActive(true);
    if (init) init(*panel, close);
    // Tests panel again because init runs the panel's own code, which may have ended it.
    if (!activateFirst && panel) panel->GetGameObject().SetActive(true);
    if (panel) panel->PlayAppearSound();
  }
  if (::pigmenta::LoaderBetween* loader = LoaderBetween.Get()) co_await loader->Hide();
  // Dropped only once the loader has gone. Until then IsRefused turns away the shop, the
  // achievements, the gallery and an unforced daily bonus, and ShowExitPanel returns false.
  IsPanelShowing = false;
}

// The popup does not pass through IsRefused, so it opens after the wait even if a full-screen
// panel is on its way in.
Routine UIManager::FreeGemsAfterShop() {
  co_await Seconds(kFreeGemsAfterShopSeconds);
  ShowFreeGemsPanel();
}

// Builds the popup and enters it in panels_, but neither fills nor shows it: the caller runs the
// panel's Init and then OpenPopup. Null comes back when the library, the template or the T
// component is missing, so callers test the result before using it.
template <typename T>
T* UIManager::CreatePopup(std::string_view templateName, GameObject* parent) {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  if (!library || !library->Find(templateName)) return nullptr;
  GameObject* object = library->Instantiate(templateName, GetWorld(), parent ? &parent->GetTransform() : nullptr);
  if (!object) return nullptr;
  T* panel = object->GetComponent<T>();
  if (!panel) {
    LogError("{0} Template {1} has no {2}", GetGameObject().Name(), templateName, T::StaticTypeName());
    // Without its component the object could not be run as a popup, so it is removed rather than
    // left in the scene.
    GetWorld().Destroy(object);
    return nullptr;
  }
  PrunePanels();
  panels_.emplace_back(panel);
  return panel;
}

// Needs a main canvas to exist, yet parents the popup through FullscreenParent, which prefers the
// full-screen container. With showCounters false the counters are left as they are, not hidden.
template <typename T>
T* UIManager::CreateCanvasPopup(std::string_view templateName, bool showCounters) {
  if (!MainCanvas()) return nullptr;
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  if (!library || !library->Find(templateName)) return nullptr;
  // Comes after the template lookup so that a missing template does not bring the counters out for
  // nothing; CreatePopup repeats that lookup for callers that use it directly.
  if (showCounters) SetShowUpperRess(true);
  return CreatePopup<T>(templateName, FullscreenParent());
}

// The callbacks are set before Show so that a close is reported to the manager however soon it
// comes. They reach the manager through a Ref and do nothing if it is gone by then.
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

// Falls back from the popup container to the safe area and then to the canvas itself. Null is
// possible when none of them exists, and CreatePopup then passes on a null parent.
GameObject* UIManager::PopupParent() {
  if (GameObject* container = PopupPanelsContainer.Get()) return container;
  if (::pigmenta::SafeArea* area = SafeArea()) return &area->GetGameObject();
  Canvas* canvas = MainCanvas();
  return canvas ? &canvas->GetGameObject() : nullptr;
}

GameObject* UIManager::FullscreenParent() {
  if (GameObject* container = FullscreenPanelsContainer.Get()) return container;
  return PopupParent();
}

// Parents the panel to the canvas itself, not to the containers the other popups use, and so has
// to check the canvas first. Both failures are logged, where most popups here just return null or
// false.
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

// When no locale manager is available, LocalizedText gives back the key, so the panel then
// receives the key as its text.
InfoPanel* UIManager::ShowNoInternetPanel() { return ShowInfoPanel(LocalizedText("SID_NO_INTERNET")); }

InfoPanel* UIManager::ShowNoAdsPanel() {
  LogError("{0}", kNoAdsText);
  return ShowInfoPanel(std::string(kNoAdsText));
}

AddShellsPanel* UIManager::ShowAddShellsPanel(const std::vector<StrInt>& shells, float priceCoef,
                                              std::function<void(const std::vector<std::string>&)> startLevel,
                                              std::function<void()> closeCallback, int32_t adsButtonsNum) {
  AddShellsPanel* panel = CreateCanvasPopup<AddShellsPanel>(kAddShellsPanel, true);
  if (!panel) return nullptr;
  panel->Init(shells, priceCoef, std::move(startLevel), std::move(closeCallback), adsButtonsNum);
  OpenPopup(*panel);
  return panel;
}

// Uses the same template as ShowAdsShellsPanel; only the Init variant called on the panel tells
// the two apart.
AddShellsPanel* UIManager::ShowSubGiftShellsPanel(const std::vector<StrInt>& shells, std::function<void()> startLevel) {
  AddShellsPanel* panel = CreateCanvasPopup<AddShellsPanel>(kInterstitialRewardPanel, true);
  if (!panel) return nullptr;
  panel->InitForSubGift(shells, std::move(startLevel));
  OpenPopup(*panel);
  return panel;
}

AddShellsPanel* UIManager::ShowAdsShellsPanel(const std::vector<StrInt>& shells, std::function<void()> startLevel) {
  AddShellsPanel* panel = CreateCanvasPopup<AddShellsPanel>(kInterstitialRewardPanel, true);
  if (!panel) return nullptr;
  panel->InitForReplay(shells, std::move(startLevel));
  OpenPopup(*panel);
  return panel;
}

NoResPanel* UIManager::ShowNoResPanel() {
  NoResPanel* panel = CreateCanvasPopup<NoResPanel>(kNoResPanel, true);
  if (!panel) return nullptr;
  Ref<UIManager> self(this);
  // The shop opens through the full-screen routine, so this tap can still be refused there if
  // another panel is in transition.
  panel->Init([self] {
    if (UIManager* manager = self.Get()) manager->ShowShopPanel();
  });
  OpenPopup(*panel);
  return panel;
}

bool UIManager::ShowSubGiftPanel(int32_t gems) {
  // Checked before anything is created, so a count of 0 or less leaves the counters and the panel
  // list untouched.
  if (gems <= 0) {
    LogError("NumEverydayGems must be greater than 0");
    return false;
  }
  SubGiftPanel* panel = CreateCanvasPopup<SubGiftPanel>(kSubGiftPanel, true);
  if (!panel) return false;
  panel->Init(gems);
  OpenPopup(*panel);
  return true;
}

bool UIManager::ShowGetHealthPanel() {
  GetHealthPanel* panel = CreateCanvasPopup<GetHealthPanel>(kGetHealthPanel, true);
  if (!panel) return false;
  panel->Init();
  OpenPopup(*panel);
  return true;
}

// Here overOther becomes the force argument: it lets the bonus open during another panel's
// transition, but not on top of a bonus already marked as shown.
bool UIManager::ShowDailyBonusPanel(float delay, bool overOther) {
  return ShowFullscreenPanel(
      FullscreenKind::DailyBonus, kDailyBonusPanel,
      [](Panel& panel, std::function<void()> close) {
        // The prompt of the day is spent only when the panel really opens.
        if (SaveManager* save = GameSaveManager()) save->SetLastDailyBonusShowDate(panel.GetWorld().Clock().Now());
        if (auto* bonus = dynamic_cast<DailyBonusPanel*>(&panel)) {
          bonus->Init([close](Panel*) { close(); });
        }
      },
      delay, overOther);
}

bool UIManager::ShowAchievementsPanel() {
  return ShowFullscreenPanel(FullscreenKind::Achievements, kAchievementsPanel,
                             [](Panel& panel, std::function<void()> close) {
                               auto* achievements = dynamic_cast<AchievementsPanel*>(&panel);
                               if (!achievements) return;
                               auto* manager = panel.GetWorld().Services().Get<AchievementsManager>();
                               // Without an achievements manager the panel is still initialised,
                               // with null progress. The Panel argument of the callback is dropped
                               // because close already knows which panel it belongs to.
                               achievements->Init(manager ? manager->GetProgress() : nullptr,
                                                  [close](Panel*) { close(); });
                             });
}

bool UIManager::ShowShopPanel() {
  return ShowFullscreenPanel(FullscreenKind::Shop, kShopPanel, [](Panel& panel, std::function<void()> close) {
    auto* shop = dynamic_cast<ShopPanel*>(&panel);
    if (!shop) return;
    shop->Init([close = std::move(close)](Panel* /*closing*/) { close(); });
  });
}

bool UIManager::ShowFreeGemsPanel() {
  FreeGemsPanel* panel = CreatePopup<FreeGemsPanel>(kFreeGemsPanel, PopupParent());
  if (!panel) return false;
  panel->Init();
  OpenPopup(*panel);
  return true;
}

bool UIManager::ShowResourcesAddedPanel(const std::vector<Resource>& resList) {
  ResourcesAddedPanel* panel = CreateCanvasPopup<ResourcesAddedPanel>(kResourcesAddedPanel, true);
  if (!panel) return false;
  panel->Init(resList);
  OpenPopup(*panel);
  return true;
}

bool UIManager::ShowGemsForLevelSeriesAdded() {
  GemsForSeriesPanel* panel = CreateCanvasPopup<GemsForSeriesPanel>(kGemsForSeriesPanel, false);
  if (!panel) return false;
  const ConfigManager* config = GameConfig();
  // Falls back to 0 gems when the config or its general settings are missing; the popup opens all
  // the same.
  panel->Init(config && config->GeneralSettings ? config->GeneralSettings->NumGemsForLevelSeries : 0);
  OpenPopup(*panel);
  return true;
}

// A gallery already in the panel list is refreshed in place and counts as success, so no loader
// runs and no second gallery is built. An entry whose panel is gone gives a null pointer, which
// dynamic_cast passes on as null, and is skipped.
bool UIManager::ShowGalleryPanel(const std::string& highlightUID) {
  for (const Ref<Panel>& open : Panels()) {
    if (auto* gallery = dynamic_cast<GalleryPanel*>(open.Get())) {
      gallery->RefreshMyPictures(highlightUID);
      return true;
    }
  }
  return ShowFullscreenPanel(FullscreenKind::Gallery, kGalleryPanel,
                             [highlightUID](Panel& panel, std::function<void()> close) {
                               if (auto* gallery = dynamic_cast<GalleryPanel*>(&panel)) {
                                 // Set before Init so that the picture to highlight is known when
                                 // the gallery lays itself out.
                                 gallery->HighlightUID = highlightUID;
                                 gallery->Init([close](Panel*) { close(); });
                               }
                             });
}

bool UIManager::ShowRemovePicturePanel(const std::string& pictureName, std::function<void()> yes) {
  RemovePicturePanel* panel = CreatePopup<RemovePicturePanel>(kRemovePicturePanel, PopupParent());
  if (!panel) return false;
  panel->Init(pictureName, std::move(yes));
  OpenPopup(*panel);
  return true;
}

// Takes one picture at a time: while an import panel is in the list a second path is refused with
// a warning, not queued.
bool UIManager::ShowImportPanel(const std::string& path) {
  for (const Ref<Panel>& open : Panels()) {
    if (dynamic_cast<ImportPanel*>(open.Get())) {
      LogWarning("a picture is being imported already; {0} is not taken (drop it again when this one is done)", path);
      return false;
    }
  }
  ImportPanel* panel = CreatePopup<ImportPanel>(kImportPanel, PopupParent());
  if (!panel) return false;
  Ref<UIManager> self(this);
  // The uid goes to ShowGalleryPanel, which refreshes an open gallery or starts a new one.
  panel->Init(path, [self](const std::string& uid) {
    if (UIManager* ui = self.Get()) ui->ShowGalleryPanel(uid);
  });
  OpenPopup(*panel);
  return true;
}

// Sits under the full-screen parent but is created as a popup, so it uses neither the loader nor
// the busy flag.
bool UIManager::ShowSettingsPanel() {
  SettingsPanel* panel = CreatePopup<SettingsPanel>(kSettingsPanel, FullscreenParent());
  if (!panel) return false;
  panel->Init();
  OpenPopup(*panel);
  return true;
}

bool UIManager::ShowExitPanel() {
  // Refused while FullscreenRoutine is still bringing a panel in, so the exit question does not
  // appear in the middle of the loader.
  if (IsPanelShowing) return false;
  ExitPanel* panel = CreatePopup<ExitPanel>(kExitPanel, PopupParent());
  if (!panel) return false;
  panel->Init(&GameCloseGame);
  OpenPopup(*panel);
  return true;
}

}  // namespace pigmenta
