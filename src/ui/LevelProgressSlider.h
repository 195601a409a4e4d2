#pragma once
// LevelProgressSlider: the level progress bar at the top of the screen during play. The
// slider follows the picture's progress; at 100 % a final fill completes and the bar slides
// away. It shares the top of the screen with the counters: the panel manager shows it
// exactly when the counters are hidden.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace pigmenta {

class LevelProgressSlider final : public Component {
  PG_COMPONENT(LevelProgressSlider)
 public:
  /// Anchored y of the bar shown, where a show starts from, and hidden (canvas units).
  static constexpr float kShownY = -50.0f;
  static constexpr float kShowFromY = 256.0f;
  static constexpr float kHiddenY = 300.0f;
  static constexpr float kSlideSeconds = 0.7f;
  static constexpr float kValueSeconds = 0.2f;
  static constexpr float kFinalFillSeconds = 0.5f;

  Ref<Slider> ProgressSlider;
  /// Filled image completed once the picture is whole.
  Ref<Image> FinalSlider;
  Ref<Label> CurrentLevelLabel;
  Ref<Label> NextLevelLabel;
  bool IsShown = false;

  /// Empties the bar and shows the level numbers at its two ends.
  void Init(int32_t currentLevel, int32_t nextLevel);
  /// Moves the slider to `newVal` (0..1); at 1 or more also completes the final fill and
  /// then hides the bar.
  void GoToValue(float newVal);
  /// Slides the bar in or out; nothing when it already is in that state.
  void Show(bool toShow);
};

}  // namespace pigmenta
