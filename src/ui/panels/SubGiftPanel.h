#pragma once
// SubGiftPanel: the daily gift popup. The game root has already put the gems in the wallet,
// silently; this panel shows how many, and closing it flies them to the gem counter, which
// changes when the icons land. Until then the counter lags the wallet by exactly the gift.
#include <cstdint>
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/BasePanel.h"
#include "ui/ResView.h"

namespace pigmenta {

class SubGiftPanel final : public BasePanel {
  PG_COMPONENT(SubGiftPanel)
 public:
  /// The gift's icon and amount; the gems fly from here.
  Ref<::pigmenta::ResView> ResView;
  /// Optional: a template may offer only the close button.
  Ref<Button> OkButton;

  bool IsNeedRes() const override { return true; }
  /// Shows `numEverydayGems` gems; the close and OK buttons (each when present) close.
  void Init(int32_t numEverydayGems);

 protected:
  /// Flies the shown gems to the counter: once, however the panel is closed.
  void OnCloseBegin() override;

 private:
  Connection okConnection_;
  Connection closeConnection_;
};

}  // namespace pigmenta
