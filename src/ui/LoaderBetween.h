#pragma once
// LoaderBetween: the full-screen transition overlay of a scene. Show fades its cover in
// and Hide fades it out and deactivates the overlay; both are routines the caller awaits
// (`co_await loader->Show();`), so they run as part of the caller's routine. While the
// overlay is active its cover takes every touch, so nothing beneath reacts mid-transition.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace pigmenta {

class LoaderBetween final : public Component {
  PG_COMPONENT(LoaderBetween)
 public:
  static constexpr float kDefaultFadeSeconds = 0.5f;

  /// Fade time in seconds; -1 (not configured) becomes 0.5 at the first fade.
  float timeToShowHide = -1.0f;
  /// The full-screen cover whose alpha is faded; it takes the touches.
  Ref<Image> LoaderBcgrImage;
  /// What stands on the cover (logo, spinner); its alpha follows the cover's.
  Ref<CanvasGroup> ContentGroup;

  void Start() override;
  void LateUpdate() override;
  /// Activates the overlay and fades the cover to alpha 1; ends at once without a cover or
  /// when it is already opaque.
  Routine Show();
  /// Fades the cover to alpha 0 (when it is not already), then deactivates the overlay.
  Routine Hide();
  /// True while the overlay is active and covering (the cover's alpha above 0).
  bool IsShown() const;

 private:
  float FadeSeconds();
};

}  // namespace pigmenta
