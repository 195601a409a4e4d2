#pragma once
// SettingsButton: the menu's button that opens the settings panel.
#include "ui/OpenPanelButton.h"

namespace pigmenta {

class SettingsButton final : public OpenPanelButton {
  PG_COMPONENT(SettingsButton)
 public:
  SettingsButton();
};

}  // namespace pigmenta
