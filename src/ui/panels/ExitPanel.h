#pragma once
// ExitPanel: the question whether to quit, opened by the back key when no panel is open.
// Yes quits through the callback (the game root's CloseGame, given by the panel manager).
#include <functional>
#include "ui/panels/QuestionPanel.h"

namespace pigmenta {

class ExitPanel final : public QuestionPanel {
  PG_COMPONENT(ExitPanel)
 public:
  void Init(std::function<void()> yesCallback) { InitQuestion(std::move(yesCallback)); }
};

}  // namespace pigmenta
