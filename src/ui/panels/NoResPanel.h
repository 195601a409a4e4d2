#pragma once
// NoResPanel: told when a gem payment could not be covered; its button leads to the shop.
#include <functional>
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class NoResPanel final : public BasePanel {
  PG_COMPONENT(NoResPanel)
 public:
  Ref<Button> GoToBankButton;

  bool IsNeedRes() const override { return true; }
  /// The go-to-shop button runs `showBankPanel` and closes; the close button closes.
  void Init(std::function<void()> showBankPanel);

 private:
  std::function<void()> showBank_;
  Connection bankConnection_;
  Connection closeConnection_;
};

}  // namespace pigmenta
