#pragma once
// ExitPanel: the question whether to quit, opened by the back key when no panel is open.
// Yes quits through the callback; no, the close button and the back key close the question.
#include <functional>
#include <vector>
#include "engine/core/Event.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class ExitPanel final : public BasePanel {
  PG_COMPONENT(ExitPanel)
 public:
  Ref<Button> YesButton;
  Ref<Button> NoButton;
  /// The game root's CloseGame, given by the panel manager.
  std::function<void()> YesCallback;

  void Init(std::function<void()> yesCallback);
  void OnYesClick();

 private:
  std::vector<Connection> connections_;
};

}  // namespace pigmenta
