#pragma once
// OpenPanelButton: the base of the menu's small buttons that each open one panel through the
// panel manager (settings, gallery). The button on the same object is bound before the
// first frame; without a panel manager a tap does nothing.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class UIManager;

class OpenPanelButton : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

 protected:
  using ShowOperation = bool (UIManager::*)();
  explicit OpenPanelButton(ShowOperation show) : show_(show) {}

 private:
  ShowOperation show_;
  Connection click_;
};

}  // namespace pigmenta
