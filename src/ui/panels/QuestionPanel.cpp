#include "ui/panels/QuestionPanel.h"

namespace pigmenta {

void QuestionPanel::InitQuestion(std::function<void()> yesCallback) {
  YesCallback = std::move(yesCallback);
  connections_.clear();
  if (Button* yes = YesButton.Get()) connections_.push_back(yes->OnClick.Connect([this] { OnYesClick(); }));
  for (const Ref<Button>& closing : {NoButton, CloseButton}) {
    if (Button* button = closing.Get()) connections_.push_back(button->OnClick.Connect([this] { Close(); }));
  }
}

void QuestionPanel::OnYesClick() {
  // A second tap during the close (the game saving and quitting, the picture going) must not
  // run the answer twice.
  if (!CanClose()) return;
  std::function<void()> answer = std::move(YesCallback);
  YesCallback = nullptr;
  Close();
  if (answer) answer();
}

}  // namespace pigmenta
