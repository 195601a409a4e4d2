/*
 * Binds the shared panel-opening tap to UIManager::ShowSettingsPanel; the base class does the
 * rest.
 */
#include "ui/SettingsButton.h"

#include "engine/reflect/ComponentRegistry.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(SettingsButton)
PG_EXPORT_COMPONENT(SettingsButton)

SettingsButton::SettingsButton() : OpenPanelButton(&UIManager::ShowSettingsPanel) {}

}  // namespace pigmenta
