#pragma once
// RemovePicturePanel: the question before one of the player's own pictures leaves the gallery
// for good, with the picture's name. Yes removes it through the callback.
#include <functional>
#include <string>
#include "engine/ui/Label.h"
#include "ui/panels/QuestionPanel.h"

namespace pigmenta {

class RemovePicturePanel final : public QuestionPanel {
  PG_COMPONENT(RemovePicturePanel)
 public:
  /// Shows the picture's name under the question.
  Ref<Label> NameLabel;

  void Init(const std::string& pictureName, std::function<void()> yesCallback);
};

}  // namespace pigmenta
