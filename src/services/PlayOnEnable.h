#pragma once
// PlayOnEnable: plays a sound when its object is enabled (or, with bOnDisable, disabled),
// at once or after a delay, through the game root's sound manager; silent when there is
// none. Effects and other templates carry it with the sound they make.

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "services/SoundType.h"

namespace pigmenta {

class PlayOnEnable final : public Component {
  PG_COMPONENT(PlayOnEnable)

 public:
  /// Play when disabled instead of when enabled.
  bool bOnDisable = false;
  /// Game seconds to wait before playing; 0 or less plays at once.
  float Delay = 0.0f;
  SoundType PlayIt = SoundType::UI_CLICK;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play();
};

PG_REFLECT(PlayOnEnable, PG_FIELD(bOnDisable), PG_FIELD(Delay), PG_FIELD(PlayIt))

}  // namespace pigmenta
