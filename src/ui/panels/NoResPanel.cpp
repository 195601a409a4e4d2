/*
 * Offers a way to the shop from a popup, running the stored callback before the panel closes.
 */
#include "ui/panels/NoResPanel.h"

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(NoResPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(GoToBankButton))
PG_EXPORT_COMPONENT(NoResPanel)

void NoResPanel::Init(std::function<void()> showBankPanel) {
  showBank_ = std::move(showBankPanel);
  if (Button* bank = GoToBankButton.Get()) {
    bankConnection_ = bank->OnClick.Connect([this] {
      // Taps are dropped while the panel cannot close, so a second one cannot open the shop again.
      if (!CanClose()) return;
      if (showBank_) showBank_();
      Close();
    });
  }
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
}

}  // namespace pigmenta
