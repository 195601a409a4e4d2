#pragma once
// PlayButton: the menu's big button. With lives left it calls OnPlay (the display's: the
// level, the next level or a replay by the level controller's state); with none it offers
// lives instead.
#include <functional>
#include <string>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace pigmenta {

class PlayButton final : public Component {
  PG_COMPONENT(PlayButton)
 public:
  Ref<Label> MainText;
  /// The button; the object's own when the template leaves it empty.
  Ref<::pigmenta::Button> Button;
  /// What a tap does once the player has a life; set by the display.
  std::function<void()> OnPlay;

  void Start() override;
  void SetMainText(std::string text);
  /// Acts as a tap on the button does.
  void OnClick();

 private:
  Connection clickConnection_;
};

}  // namespace pigmenta
