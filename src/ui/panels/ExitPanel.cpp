#include "ui/panels/ExitPanel.h"

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(ExitPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(YesButton), PG_FIELD(NoButton))
PG_EXPORT_COMPONENT(ExitPanel)

void ExitPanel::Init(std::function<void()> yesCallback) {
  YesCallback = std::move(yesCallback);
  connections_.clear();
  if (Button* yes = YesButton.Get()) connections_.push_back(yes->OnClick.Connect([this] { OnYesClick(); }));
  for (const Ref<Button>& closing : {NoButton, CloseButton}) {
    if (Button* button = closing.Get()) connections_.push_back(button->OnClick.Connect([this] { Close(); }));
  }
}

void ExitPanel::OnYesClick() {
  // A second tap while the game saves and quits must not run the quit twice.
  if (!CanClose()) return;
  std::function<void()> quit = std::move(YesCallback);
  YesCallback = nullptr;
  Close();
  if (quit) quit();
}

}  // namespace pigmenta
