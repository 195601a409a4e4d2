#pragma once
// LevelViewVisibilityChecker: tells a gallery tile whether its rendered part is on screen.
// The gallery is a scrolling list, so "on screen" means the part's rectangle overlaps the
// viewport of the nearest clipping ancestor (a RectMask), or the screen without one.
//
// Init waits one frame (the layout has placed the tile by then), reports the current state
// once, and from then on reports each change: true when the part comes into view, false
// when it leaves it or its object is switched off. The gallery switches off tiles far
// outside the view, so those cost nothing per frame.
#include <functional>
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class RectTransform;

class LevelViewVisibilityChecker final : public Component {
  PG_COMPONENT(LevelViewVisibilityChecker)
 public:
  std::function<void(bool)> onBecameVisibleCallback;
  bool IsInitialised = false;
  /// The last state reported.
  bool IsVisible = false;

  /// Timed routine: one frame, then the first report.
  Routine Init(std::function<void(bool)> callback);
  void LateUpdate() override;
  void OnDisable() override;
  /// Whether the part overlaps its viewport now (false before the first layout).
  bool ComputeVisible() const;

 private:
  void Report(bool visible);
  mutable Ref<RectTransform> viewport_;
  mutable bool viewportSearched_ = false;
};

}  // namespace pigmenta
