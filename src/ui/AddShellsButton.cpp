/*
 * Takes the configured offers once, in Start, and hands that copy to the shop panel at every tap.
 */
#include "ui/AddShellsButton.h"

#include "config/SettingsRecords.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(AddShellsButton, PG_FIELD(AddButton), PG_FIELD(ShellsList))
PG_EXPORT_COMPONENT(AddShellsButton)

void AddShellsButton::Start() {
  if (!AddButton) AddButton = GetGameObject().GetComponent<Button>();
  if (Button* button = AddButton.Get()) clickConnection_ = button->OnClick.Connect([this] { OnClick(); });
  const GeneralSettings* settings = GameGeneralSettings();
  // Only loaded settings with an empty list hide the object; with no settings at all it stays
  // active.
  if (!settings || settings->AddShellsList.empty()) {
    // Nothing to offer: the button would open an empty shop.
    if (settings) GetGameObject().SetActive(false);
    return;
  }
  ShellsList = settings->AddShellsList;
}

// False needs both an empty list and loaded settings, so missing settings still count as having
// offers.
bool AddShellsButton::HasOffers() const { return !ShellsList.empty() || !GameGeneralSettings(); }

void AddShellsButton::OnClick() {
  UIManager* ui = GameUI();
  if (!ui) return;
  // OnBuyAction is read at the tap, so it may be set after Start.
  ui->ShowAddShellsPanel(ShellsList, 1.0f, OnBuyAction, nullptr, 1);
}

}  // namespace pigmenta
