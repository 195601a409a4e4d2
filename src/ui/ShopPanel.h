#pragma once
// ShopPanel: the full-screen shop. It shows the daily bonus corner and one entry per video
// entry of the shop settings (product key "ads"). Opened by the panel manager's shop
// routine; when it closes, the panel manager offers free gems 0.5 s later.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/Panel.h"

namespace pigmenta {

class ShopDailyBContainer;
class ShopEntryView;

class ShopPanel final : public Panel {
  PG_COMPONENT(ShopPanel)
 public:
  Ref<Button> CloseButton;
  /// Template name of one entry.
  std::string ShopEntryViewPrefab = "ShopEntryView";
  Ref<GameObject> ShopEntryContainer;
  Ref<ShopDailyBContainer> DailyBContainer;

  bool IsNeedRes() const override { return true; }
  /// `closeCallback` (when given) runs with this panel when the close button is pressed.
  void Init(std::function<void(Panel*)> closeCallback);
  const std::vector<Ref<ShopEntryView>>& Entries() const { return entries_; }

 private:
  std::function<void(Panel*)> closeCallback_;
  std::vector<Ref<ShopEntryView>> entries_;
  Connection closeConnection_;
};

}  // namespace pigmenta
