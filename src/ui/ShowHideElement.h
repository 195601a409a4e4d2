#pragma once
// ShowHideElement: a display element (a menu button, the add-shells button) that slides
// between a hidden and a shown anchored position. Hiding leaves it enabled, so it can slide
// back in from where it waits off screen.
#include <string>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

class ShowHideElement final : public Component {
  PG_COMPONENT(ShowHideElement)
 public:
  /// The element's rectangle; its own when the template leaves it empty.
  Ref<RectTransform> ElementRect;
  /// Anchored positions, canvas units.
  Vec2 HiddenPosition{0.0f};
  Vec2 ShownPosition{0.0f};
  /// Seconds of a slide.
  float Duration = 0.3f;
  /// The easing curve by name ("OutBack"); an unknown name eases out-back.
  std::string Ease = "OutBack";

  void Awake() override;
  /// Enables the object and slides it to ShownPosition.
  void Show();
  /// Slides it to HiddenPosition; it stays enabled.
  void Hide();
  /// Puts it at once at the hidden or shown position.
  void Snap(bool shown);

 private:
  ::pigmenta::Ease Curve() const;
};

}  // namespace pigmenta
