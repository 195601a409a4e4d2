/*
 * Registers the component types of the user interface with one call per type. The calls are
 * templates on the class, so the header of each registered class is included above. A new
 * component needs both its include and its line in the function below.
 */
#include "ui/UIComponents.h"

#include "engine/reflect/Reflect.h"
#include "ui/AchievementsButton.h"
#include "ui/AchievementsNotification.h"
#include "ui/AddShellsButton.h"
#include "ui/AndroidBackButtonHandler.h"
#include "ui/ButtonAnimation.h"
#include "ui/GalleryButton.h"
#include "ui/HealthUI.h"
#include "ui/LevelProgressSlider.h"
#include "ui/LevelSeriesContainer.h"
#include "ui/LevelView.h"
#include "ui/LevelViewVisibilityChecker.h"
#include "ui/LoaderBetween.h"
#include "ui/NeedClickButton.h"
#include "ui/OnOffButton.h"
#include "ui/PlayButton.h"
#include "ui/ResVFX.h"
#include "ui/ResView.h"
#include "ui/ScreenShootMaker.h"
#include "ui/SettingsButton.h"
#include "ui/ShellUIView.h"
#include "ui/ShellView.h"
#include "ui/ShellsPart.h"
#include "ui/ShopButton.h"
#include "ui/ShopDailyBContainer.h"
#include "ui/ShopEntryView.h"
#include "ui/ShopPanel.h"
#include "ui/ShowHideElement.h"
#include "ui/UILevelCTR.h"
#include "ui/UIManager.h"
#include "ui/UpperResources.h"
#include "ui/panels/AchievementsEntryView.h"
#include "ui/panels/AchievementsPanel.h"
#include "ui/panels/AddShellsPanel.h"
#include "ui/panels/DailyBonusEntryView.h"
#include "ui/panels/DailyBonusPanel.h"
#include "ui/panels/ExitPanel.h"
#include "ui/panels/FreeGemsPanel.h"
#include "ui/panels/GalleryPanel.h"
#include "ui/panels/GemsForSeriesPanel.h"
#include "ui/panels/GetHealthPanel.h"
#include "ui/panels/ImportPanel.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/NoResPanel.h"
#include "ui/panels/RemovePicturePanel.h"
#include "ui/panels/ResourcesAddedPanel.h"
#include "ui/panels/SettingsPanel.h"
#include "ui/panels/SubGiftPanel.h"
#include "ui/panels/TermsPanel.h"

namespace pigmenta {

// The calls follow the order of the includes, first the classes from ui/, then those from
// ui/panels/, which makes it easy to compare the two lists when one of them changes.
void RegisterUIComponents() {
  RegisterFloorComponent<AchievementsButton>();
  RegisterFloorComponent<AchievementsNotification>();
  RegisterFloorComponent<AddShellsButton>();
  RegisterFloorComponent<AndroidBackButtonHandler>();
  RegisterFloorComponent<ButtonAnimation>();
  RegisterFloorComponent<GalleryButton>();
  RegisterFloorComponent<HealthUI>();
  RegisterFloorComponent<LevelProgressSlider>();
  RegisterFloorComponent<LevelSeriesContainer>();
  RegisterFloorComponent<LevelView>();
  RegisterFloorComponent<LevelViewVisibilityChecker>();
  RegisterFloorComponent<LoaderBetween>();
  RegisterFloorComponent<NeedClickButton>();
  RegisterFloorComponent<OnOffButton>();
  RegisterFloorComponent<PlayButton>();
  RegisterFloorComponent<ResVFX>();
  RegisterFloorComponent<ResView>();
  RegisterFloorComponent<ScreenShootMaker>();
  RegisterFloorComponent<SettingsButton>();
  // ShellsPart looks for this component on each instance of its row template and destroys an
  // instance that lacks it.
  RegisterFloorComponent<ShellUIView>();
  RegisterFloorComponent<ShellView>();
  RegisterFloorComponent<ShellsPart>();
  RegisterFloorComponent<ShopButton>();
  // The next three work together: ShopPanel starts the bonus corner it refers to and looks for a
  // ShopEntryView on each entry it instantiates, dropping an entry without one.
  RegisterFloorComponent<ShopDailyBContainer>();
  RegisterFloorComponent<ShopEntryView>();
  RegisterFloorComponent<ShopPanel>();
  RegisterFloorComponent<ShowHideElement>();
  // UILevelCTR drives many of the others registered here, among them ShellsPart, ShowHideElement,
  // PlayButton and UpperResources, and reaches them through references that may be empty.
  RegisterFloorComponent<UILevelCTR>();
  RegisterFloorComponent<UIManager>();
  RegisterFloorComponent<UpperResources>();
  // From here on come the classes of ui/panels/: the panels themselves and the entry views for
  // achievements and daily bonuses.
  RegisterFloorComponent<AchievementsEntryView>();
  RegisterFloorComponent<AchievementsPanel>();
  RegisterFloorComponent<AddShellsPanel>();
  RegisterFloorComponent<DailyBonusEntryView>();
  RegisterFloorComponent<DailyBonusPanel>();
  RegisterFloorComponent<ExitPanel>();
  RegisterFloorComponent<FreeGemsPanel>();
  RegisterFloorComponent<GalleryPanel>();
  RegisterFloorComponent<GemsForSeriesPanel>();
  RegisterFloorComponent<GetHealthPanel>();
  RegisterFloorComponent<ImportPanel>();
  RegisterFloorComponent<InfoPanel>();
  RegisterFloorComponent<NoResPanel>();
  RegisterFloorComponent<RemovePicturePanel>();
  RegisterFloorComponent<ResourcesAddedPanel>();
  RegisterFloorComponent<SettingsPanel>();
  RegisterFloorComponent<SubGiftPanel>();
  RegisterFloorComponent<TermsPanel>();
}

}  // namespace pigmenta
