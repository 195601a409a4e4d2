#pragma once
// QuestionPanel: a yes-or-no question. Yes closes the panel and then runs the callback once,
// however often it is tapped during the close; no, the close button and the back key only
// close it. The quit question and the question before removing a picture are both one.
#include <functional>
#include <vector>
#include "engine/core/Event.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class QuestionPanel : public BasePanel {
 public:
  Ref<Button> YesButton;
  Ref<Button> NoButton;
  /// What yes does, given by whoever opens the question.
  std::function<void()> YesCallback;

  void OnYesClick();

 protected:
  /// Wires the buttons; a second call replaces the first's wiring and callback.
  void InitQuestion(std::function<void()> yesCallback);

 private:
  std::vector<Connection> connections_;
};

}  // namespace pigmenta
