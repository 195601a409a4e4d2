/*
 * Puts the picture's name into the question and leaves the buttons, the replacing of earlier
 * wiring and the run-once answer to the base class's InitQuestion.
 */
#include "ui/panels/RemovePicturePanel.h"

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(RemovePicturePanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage),
           PG_FIELD(CloseButton), PG_FIELD(YesButton), PG_FIELD(NoButton), PG_FIELD(NameLabel))
PG_EXPORT_COMPONENT(RemovePicturePanel)

void RemovePicturePanel::Init(const std::string& pictureName, std::function<void()> yesCallback) {
  if (Label* name = NameLabel.Get()) name->SetText(pictureName);
  InitQuestion(std::move(yesCallback));
}

}  // namespace pigmenta
