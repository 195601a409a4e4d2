#pragma once
// RandomBlink: every Frequency seconds stamps the coloured pieces' shared material with the
// time now; the pieces' shader draws a blink from that stamp, the period and the colour.

#include <memory>

#include "engine/core/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Material;

class RandomBlink final : public Component {
  PG_COMPONENT(RandomBlink)

 public:
  /// Blink period, seconds.
  float Frequency = 15.0f;
  Color BlinkColor = Color::White();
  /// The shared material of the coloured pieces (not owned alone; may be empty).
  std::shared_ptr<Material> Mat;

  /// Takes the colour and period from the general settings when the game root has them
  /// (a period that is not above 0 keeps the current one, with a warning), writes
  /// "_Frequency" and "_BlinkColor" into `material` and starts blinking. Calling it again
  /// restarts the blink with the new material.
  void Init(std::shared_ptr<Material> material);
  void OnDisable() override;

 private:
  Routine BlinkRoutine();
  void ReadSettings();
  RoutineHandle blink_;
};

PG_REFLECT(RandomBlink, PG_FIELD(Frequency), PG_FIELD(BlinkColor), PG_FIELD(Mat))

}  // namespace pigmenta
