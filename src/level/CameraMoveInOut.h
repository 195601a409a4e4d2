#pragma once
// CameraMoveInOut: the level camera's dolly along its local z axis. The level backs the
// camera away while the artwork appears, glides it back in at the appearance's set point,
// and backs it out again when the level leaves. Both glides use the default ease.

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class CameraMoveInOut final : public Component {
  PG_COMPONENT(CameraMoveInOut)

 public:
  /// The camera's local z when created (world units).
  float InitialZPosition = 0.0f;
  /// How far the camera backs away along z (world units).
  float Offset = 1.0f;

  /// Notes InitialZPosition.
  void Awake() override;
  /// Local position (0, 0, InitialZPosition + Offset) at once, stopping any glide.
  void SetInitial();
  /// Glides the local z to InitialZPosition over 1 s after 0.5 s.
  void MoveIn();
  /// Glides the local z to InitialZPosition + Offset over 0.7 s at once.
  void SetMoveOut();
};

PG_REFLECT(CameraMoveInOut, PG_FIELD(InitialZPosition), PG_FIELD(Offset))

}  // namespace pigmenta
