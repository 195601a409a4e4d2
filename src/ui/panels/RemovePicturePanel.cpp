#include "ui/panels/RemovePicturePanel.h"

#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(RemovePicturePanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage),
           PG_FIELD(CloseButton), PG_FIELD(YesButton), PG_FIELD(NoButton), PG_FIELD(NameLabel))
PG_EXPORT_COMPONENT(RemovePicturePanel)

void RemovePicturePanel::Init(const std::string& pictureName, std::function<void()> yesCallback) {
  YesCallback = std::move(yesCallback);
  if (Label* name = NameLabel.Get()) name->SetText(pictureName);
  connections_.clear();
  if (Button* yes = YesButton.Get()) connections_.push_back(yes->OnClick.Connect([this] { OnYesClick(); }));
  for (const Ref<Button>& closing : {NoButton, CloseButton}) {
    if (Button* button = closing.Get()) connections_.push_back(button->OnClick.Connect([this] { Close(); }));
  }
}

void RemovePicturePanel::OnYesClick() {
  // A second tap during the close must not remove twice.
  if (!CanClose()) return;
  std::function<void()> remove = std::move(YesCallback);
  YesCallback = nullptr;
  Close();
  if (remove) remove();
}

}  // namespace pigmenta
