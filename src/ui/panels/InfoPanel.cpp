/*
 * Fills a message popup and connects its close button; either reference may be unset, and then
 * only that part is skipped.
 */
#include "ui/panels/InfoPanel.h"

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(InfoPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(InfoLabel))
PG_EXPORT_COMPONENT(InfoPanel)

void InfoPanel::Init(std::string text) {
  if (Label* label = InfoLabel.Get()) label->SetText(std::move(text));
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
}

}  // namespace pigmenta
