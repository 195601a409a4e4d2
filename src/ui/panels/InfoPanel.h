#pragma once
// InfoPanel: a one-line message (no internet, no videos) with a close button.
#include <string>
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class InfoPanel final : public BasePanel {
  PG_COMPONENT(InfoPanel)
 public:
  Ref<Label> InfoLabel;

  /// Shows `text` in InfoLabel; the close button, when present, closes the panel.
  void Init(std::string text);

 private:
  Connection closeConnection_;
};

}  // namespace pigmenta
