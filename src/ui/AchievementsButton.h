#pragma once
// AchievementsButton: opens the achievements panel (the menu's Missions button).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace pigmenta {

class AchievementsButton final : public Component {
  PG_COMPONENT(AchievementsButton)
 public:
  /// The button to bind; the one on this object when not set.
  Ref<::pigmenta::Button> Button;

  void Start() override;
  void OnDestroy() override;

 private:
  Connection clickConnection_;
};

}  // namespace pigmenta
