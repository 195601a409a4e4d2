#pragma once
// CameraGradientBGAnim: an animated background. Cycles the CameraGradientBackground on
// its object through AnimColors, two colours (top, bottom) per blend of SwitchTime seconds.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "fx/CameraGradientBackground.h"

namespace pigmenta {

class CameraGradientBGAnim final : public Component {
  PG_COMPONENT(CameraGradientBGAnim)

 public:
  /// The background on the same object (found before the first frame).
  Ref<CameraGradientBackground> CamBGComp;
  /// Colours to cycle through, taken in pairs.
  std::vector<Color> AnimColors;
  /// Seconds of one blend.
  float SwitchTime = 1.0f;
  /// The next colour to take.
  int32_t ColorIndex = 0;
  /// The cycling routine runs.
  bool bCoroutineIsRunning = false;

  void Start() override;
  void OnDestroy() override;

  /// The colour at ColorIndex (transparent black for an empty list), then advances the
  /// index, wrapping at the end of the list.
  Color NextColor();

 private:
  Routine Cycle();

  RoutineHandle SubCoroutine;
};

PG_REFLECT(CameraGradientBGAnim, PG_FIELD(CamBGComp), PG_FIELD(AnimColors), PG_FIELD(SwitchTime), PG_FIELD(ColorIndex),
           PG_FIELD(bCoroutineIsRunning))

}  // namespace pigmenta
