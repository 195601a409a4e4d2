#include "ui/panels/InfoPanel.h"

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(InfoPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(InfoLabel))

void InfoPanel::Init(std::string text) {
  if (InfoLabel) InfoLabel->SetText(std::move(text));
  if (CloseButton) closeConnection_ = CloseButton->OnClick.Connect([this] { Close(); });
}

}  // namespace pigmenta
