#pragma once
// RemovePicturePanel: the question before one of the player's own pictures leaves the gallery
// for good, with the picture's name. Yes removes it through the callback; no, the close button
// and the back key keep it.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class RemovePicturePanel final : public BasePanel {
  PG_COMPONENT(RemovePicturePanel)
 public:
  Ref<Button> YesButton;
  Ref<Button> NoButton;
  /// Shows the picture's name under the question.
  Ref<Label> NameLabel;
  std::function<void()> YesCallback;

  void Init(const std::string& pictureName, std::function<void()> yesCallback);
  void OnYesClick();

 private:
  std::vector<Connection> connections_;
};

}  // namespace pigmenta
