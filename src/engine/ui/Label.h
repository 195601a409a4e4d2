#pragma once
// Label: a UI text graphic. The text is laid out in the element's rectangle (wrapping,
// alignment, shrink to fit) at the size it has on screen, with an optional soft shadow
// and an optional outline that keep light text readable over busy or light art, whatever
// colour scheme lies behind it. The font is found by name (UIAssets).

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"

namespace pigmenta {

class Label final : public Graphic, public TextLabel {
  PG_COMPONENT(Label)
 public:
  std::string Text;
  std::string FontName = "Comfortaa-Bold";
  float FontSize = 56.0f;  // canvas units
  TextAnchor Alignment = TextAnchor::MiddleCenter;
  bool Wrap = true;
  bool ShrinkToFit = true;
  float MinFontSize = 18.0f;
  float LineSpacing = 1.0f;
  ::pigmenta::Color ShadowColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no shadow
  Vec2 ShadowOffset{0.0f, -4.0f};
  ::pigmenta::Color OutlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no outline
  float OutlineWidth = 3.0f;                              // canvas units

  const std::string& GetText() const override { return Text; }
  void SetText(std::string_view text) override { Text = text; }

  /// Lays the text out with `font` at `canvasScale` screen pixels per canvas unit; the
  /// result's meshes are element-local, one per atlas page.
  /// The layout is kept until the text, its settings, rectangle, scale or colour change.
  const TextLayoutResult& Build(Font& font, float canvasScale, const ::pigmenta::Color& color) const;

 private:
  // The strings are kept beside the key and compared in place: copying them into a key
  // every frame would allocate for every longer text on screen.
  struct CacheKey {
    const Font* font = nullptr;
    float fontSize = 0, minFontSize = 0, lineSpacing = 0, scale = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false, shrink = false;
    Rect area;
    ::pigmenta::Color color, shadow, outline;
    Vec2 shadowOffset{0.0f};
    float outlineWidth = 0;
    bool operator==(const CacheKey&) const = default;
  };
  TextLayoutResult Layout(Font& font, float canvasScale, const ::pigmenta::Color& color) const;
  /// Adds the text laid out at `offset` in `tint` beneath what `result` holds.
  void AddUnder(TextLayoutResult& result, Font& font, const TextSettings& settings, Vec2 offset,
                const ::pigmenta::Color& tint) const;
  mutable CacheKey cachedKey_;
  mutable std::string cachedText_;
  mutable std::string cachedFontName_;
  mutable TextLayoutResult cached_;
  mutable bool hasCache_ = false;
};

}  // namespace pigmenta
