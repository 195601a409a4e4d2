#pragma once
// CameraShake: shakes the main camera for a moment when a hit lands. It jitters the
// camera's world position inside a sphere of ShakeRange around where the camera stood
// before its first frame, then puts it back exactly. A shake asked for while one runs is
// dropped, so overlapping hits never stack into a long or violent shake.
//
// The camera must not be moved by other code while a shake runs (the shake would put it
// back at its old place). The camera's shake is a service of its world, registered as it
// starts, so a hit finds it there. Main thread only.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class CameraShake final : public Component {
  PG_COMPONENT(CameraShake)
 public:
  /// Seconds a shake lasts; 0 or less switches shaking off.
  float ShakeTime = 0.18f;
  /// Largest displacement of the camera, world units.
  float ShakeRange = 0.06f;
  /// The camera's own transform, cached before its first frame (lives as long as this).
  Transform* CTransform = nullptr;
  /// The camera's world position before its first frame.
  Vec3 InitialPosition{0.0f};
  /// A shake is in progress.
  bool bShaking = false;

  /// Shakes `world`'s instance (the last one started there), if there is one.
  static void Action(World& world);
  /// Starts a shake unless one is running (or shaking is off).
  void Shake();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine ShakeRoutine();
  void PutBack();
};

PG_REFLECT(CameraShake, PG_FIELD(ShakeTime), PG_FIELD(ShakeRange))

}  // namespace pigmenta
