#pragma once
// ScaleTrembling: makes its object jitter in size around the scale it started with: every
// DeltaTime seconds a new scale, InitialScale plus a random point of the unit ball stretched
// per axis by ScaleDelta. Runs while enabled; nothing with a zero DeltaTime or ScaleDelta.

#include "engine/core/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Transform;

class ScaleTrembling final : public Component {
  PG_COMPONENT(ScaleTrembling)
 public:
  /// Seconds between two jitters.
  float DeltaTime = 0.0f;
  /// Largest change of scale per axis.
  Vec3 ScaleDelta{0.0f};
  /// The local scale before the first frame.
  Vec3 InitialScale{1.0f};
  /// The jitter routine runs.
  bool bCoroutineRunning = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// InitialScale moved by a random point of the unit ball scaled per axis by ScaleDelta.
  Vec3 GetNewScale();

 private:
  Routine Tremble();

  Transform* AffectedTransform = nullptr;
  bool started_ = false;
  RoutineHandle TremblingRoutine;
};

PG_REFLECT(ScaleTrembling, PG_FIELD(DeltaTime), PG_FIELD(ScaleDelta), PG_FIELD(InitialScale),
           PG_FIELD(bCoroutineRunning))

}  // namespace pigmenta
