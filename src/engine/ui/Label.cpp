/*
 * Builds a label's text meshes, with outline and shadow beneath, and caches them. Build() returns
 * the cached result until something it compares changes; Layout() then lays the text out again,
 * and AddUnder() slips each tinted copy beneath what is already there. With outline and shadow on,
 * that is ten layouts, which the cache saves while nothing changes.
 */
#include "engine/ui/Label.h"

namespace pigmenta {

const TextLayoutResult& Label::Build(Font& font, float canvasScale, const ::pigmenta::Color& color) const {
  // A setting that Layout() reads has to be compared here, or a change to it would leave the old
  // mesh showing. Text and FontName are compared apart from the key.
  const CacheKey key{&font,       FontSize,    MinFontSize,  LineSpacing,          canvasScale,
                     Alignment,   Wrap,        ShrinkToFit,  GetRect().PivotRect(), color,
                     ShadowColor, OutlineColor, ShadowOffset, OutlineWidth};
  if (!hasCache_ || !(key == cachedKey_) || Text != cachedText_ || FontName != cachedFontName_) {
    cached_ = Layout(font, canvasScale, color);
    cachedKey_ = key;
    cachedText_ = Text;
    cachedFontName_ = FontName;
    hasCache_ = true;
  }
  return cached_;
}

TextLayoutResult Label::Layout(Font& font, float canvasScale, const ::pigmenta::Color& color) const {
  TextSettings settings;
  settings.fontSize = FontSize;
  settings.alignment = Alignment;
  settings.wrap = Wrap;
  settings.shrinkToFit = ShrinkToFit;
  settings.minFontSize = MinFontSize;
  settings.lineSpacing = LineSpacing;
  settings.canvasScale = canvasScale;
  const Rect area = GetRect().PivotRect();
  TextLayoutResult result = LayoutText(font, Text, area, settings, color);
  // Under the text: the outline (the same layout pushed out in eight directions), and under
  // that the shadow. Each is faded with the text.
  if (OutlineColor.a > 0.0f && OutlineWidth > 0.0f) {
    ::pigmenta::Color outline = OutlineColor;
    outline.a *= color.a;
    const float w = OutlineWidth;
    // 0.7071 is about one over the square root of 2, so the diagonal copies sit as far out as the
    // straight ones: width 2 gives 1.414 on each axis.
    const float d = w * 0.7071f;
    for (const Vec2 offset : {Vec2(w, 0), Vec2(-w, 0), Vec2(0, w), Vec2(0, -w), Vec2(d, d), Vec2(-d, d), Vec2(d, -d),
                              Vec2(-d, -d)}) {
      AddUnder(result, font, settings, offset, outline);
    }
  }
  if (ShadowColor.a > 0.0f) {
    ::pigmenta::Color shadow = ShadowColor;
    shadow.a *= color.a;
    AddUnder(result, font, settings, ShadowOffset, shadow);
  }
  return result;
}

void Label::AddUnder(TextLayoutResult& result, Font& font, const TextSettings& settings, Vec2 offset,
                     const ::pigmenta::Color& tint) const {
  const Rect area = GetRect().PivotRect();
  TextLayoutResult under = LayoutText(font, Text, Rect{area.min + offset, area.size}, settings, tint);
  for (size_t page = 0; page < result.pages.size() && page < under.pages.size(); ++page) {
    UIMesh& top = result.pages[page];
    UIMesh& bottom = under.pages[page];
    // The lower copy goes first in the mesh so that the text draws over it, and the old indices
    // shift past its vertices: with 40 below, index 3 becomes 43.
    const auto base = static_cast<uint16_t>(bottom.vertices.size());
    bottom.vertices.insert(bottom.vertices.end(), top.vertices.begin(), top.vertices.end());
    for (uint16_t index : top.indices) bottom.indices.push_back(static_cast<uint16_t>(index + base));
    top = std::move(bottom);
  }
}

}  // namespace pigmenta
