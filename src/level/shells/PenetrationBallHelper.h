#pragma once
// PenetrationBallHelper: the trigger on a child of the penetration ball that tells the ball
// it has entered the picture. Its collider is switched on whenever the helper is enabled
// (each flight) and off at the first piece it touches, so it fires once per flight.
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "level/shells/PenetrationBall.h"

namespace pigmenta {

class PenetrationBallHelper final : public Component {
  PG_COMPONENT(PenetrationBallHelper)

 public:
  /// The ball this trigger belongs to.
  Ref<PenetrationBall> PBall;

  void OnEnable() override;
  void OnTriggerEnter2D(const TriggerReport& report) override;

 private:
  void SetColliderEnabled(bool enabled);
};

PG_REFLECT(PenetrationBallHelper, PG_FIELD(PBall))

}  // namespace pigmenta
