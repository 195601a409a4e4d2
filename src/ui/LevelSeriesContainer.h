#pragma once
// LevelSeriesContainer: the level-series strip of the menu: one marker per level of a
// series, a bar under them and the diamond of the series reward at the end. Each completed
// level lights its marker; the level after the last marker completes the series: the
// diamond empties, the series gems fly to the gem counter, the strip starts over empty and
// the series offer opens. The game root does the counting and pays the gems; the strip only
// shows what it counted.
//
// Marker k (from 0) stands at (k + 0.7356) / markers along the bar, where the bar's value
// stands once k + 1 levels are done, so the fill always ends at the last lit marker.
#include <cstdint>
#include <string>
#include <vector>
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace pigmenta {

class LevelSeriesContainer final : public Component {
  PG_COMPONENT(LevelSeriesContainer)
 public:
  /// The bar's share of one marker's step that lies before the first marker.
  static constexpr float kPinchShare = 0.7356f;
  static constexpr float kBarSeconds = 0.5f;
  static constexpr float kBarDelaySeconds = 0.25f;
  static constexpr float kMarkerPunchSeconds = 0.5f;
  static constexpr float kDiamondDelaySeconds = 0.5f;
  static constexpr float kDiamondSeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.2f;

  ::pigmenta::Color YellowColor{1.0f, 0.78f, 0.18f, 1.0f};
  ::pigmenta::Color LightColor{1.0f, 1.0f, 1.0f, 0.55f};
  /// Template of one marker (an image).
  std::string RombPrefab = "SeriesMarker";
  /// Parent of the markers; its first two children are not markers.
  Ref<RectTransform> Container;
  Ref<::pigmenta::Slider> Slider;
  /// The series reward; fill amount 1 while the series runs.
  Ref<Image> DiamondImage;
  Ref<Label> RewardAmountLabel;
  std::vector<Ref<Image>> LevelCirclesArray;
  /// Completed levels shown; -1 until something is shown.
  int32_t CurrentItemInSeries = -1;
  /// Bar step per marker: 0.7356 divided by the number of markers.
  float Pinch = 0.0f;

  /// Makes `NumLevelsToComplete` markers and shows the game root's count at once.
  void Init(int32_t NumLevelsToComplete);
  /// Every time the menu shows: the first time the count at once, then a new completed
  /// level lit with its sound, or a completed series paid out.
  void UpdateCompletedLevels();
  /// No animation: the first `n` markers lit and the bar under the last of them.
  void InitFirstTime(int32_t n);
  /// Animates to `c` completed levels.
  void GoToValue(int32_t c);

 private:
  void FillCircle();
  void FillDiamond();
  void OnDiamondEmptied();
  float MarkerCount() const { return static_cast<float>(LevelCirclesArray.size()); }
  void SetBar(float value);
  /// The series that finished has been paid out here already; cleared once the game root
  /// no longer reports it, so a menu shown twice never pays out twice.
  bool diamondShown_ = false;
};

}  // namespace pigmenta
