#pragma once
// ShellUIView: one waiting entry of the shell column (icon and count). It slides in from the
// left the first time it is set and slides out and destroys itself when its entry is used
// up. A tap asks the column to make this kind the next one loaded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

class ShellsPart;

class ShellUIView final : public Component {
  PG_COMPONENT(ShellUIView)
 public:
  /// Anchored x a view slides in from and out to, canvas units; seconds of each slide.
  static constexpr float kOutsideX = -275.0f;
  static constexpr float kSlideSeconds = 0.5f;

  Ref<Label> numShellsLeftLabel;
  Ref<Image> nextShellTypeImage;
  /// Icons by index (see GetSprite).
  std::vector<std::shared_ptr<Sprite>> shellTypeSprites;
  Ref<Button> MainButton;
  /// Takes taps only when switching shells is allowed.
  Ref<CanvasGroup> ViewGroup;
  Ref<RectTransform> ViewRect;
  bool IsInitialized = false;
  Ref<::pigmenta::ShellsPart> ShellsPart;

  const std::string& Type() const { return type_; }
  /// Fixed when the column makes the view.
  void SetType(std::string type) { type_ = std::move(type); }
  int32_t Index() const { return index_; }
  int32_t Amount() const { return amount_; }

  /// Shows `amount` of `shellType`; the first time it also slides in and keeps the column
  /// and `index`. An empty identifier on a view that has slid in shows 0 and slides it out.
  void Set(std::string_view shellType, int32_t amount, int32_t index, ::pigmenta::ShellsPart* shellsPartParam);
  /// Slides out and then destroys the view (`animate`), or destroys it at once.
  void Disable(bool animate);
  /// The icon index of a shell identifier: steel ball 0, bomb 1, shuriken 2, penetration
  /// ball 3, rocket 4, fan 5, rockets 6; every other identifier 0. GetSprite falls back to
  /// icon 0 for an index the icon list does not reach.
  static int32_t SpriteIndex(std::string_view shellType);

  void Awake() override;
  /// A view interrupted while sliding out (its display hidden) goes at once.
  void OnDisable() override;

 private:
  std::shared_ptr<Sprite> GetSprite(std::string_view shellType) const;
  void OnTap();

  std::string type_;
  int32_t index_ = 0;
  int32_t amount_ = 0;
  bool leaving_ = false;
  Connection tapConnection_;
};

}  // namespace pigmenta
