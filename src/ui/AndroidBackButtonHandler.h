#pragma once
// AndroidBackButtonHandler: the back key (Android's back, Escape on the desktop) closes the
// top panel, or asks whether to quit when no panel is open. It lives on the game root beside
// the panel manager, so every scene has it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class UIManager;

class AndroidBackButtonHandler final : public Component {
  PG_COMPONENT(AndroidBackButtonHandler)
 public:
  /// The game root's panel manager, cached at the first back press.
  Ref<::pigmenta::UIManager> UIManager;

  void Update() override;
};

}  // namespace pigmenta
