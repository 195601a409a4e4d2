#pragma once
// ShellTrail: the streak a flying shell leaves: a trail renderer and, optionally, a particle
// effect object. Switched on at launch and off when the shell is loaded or its play ends.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

class ShellTrail final : public Component {
  PG_COMPONENT(ShellTrail)

 public:
  Ref<TrailRenderer> TComp;
  Ref<GameObject> ParticleTrail;
  /// Colours of the trail at its head and at its tail (alpha included), applied when created.
  Color HeadColor = Color::White();
  Color TailColor{1.0f, 1.0f, 1.0f, 0.0f};

  void Awake() override;
  /// Emitting follows `bOn`; switching off also clears the drawn trail. The particle object,
  /// when set, is shown or hidden with it.
  void OnOff(bool bOn);
};

PG_REFLECT(ShellTrail, PG_FIELD(TComp), PG_FIELD(ParticleTrail), PG_FIELD(HeadColor), PG_FIELD(TailColor))

}  // namespace pigmenta
