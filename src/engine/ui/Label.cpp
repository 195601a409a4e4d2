#include "engine/ui/Label.h"

namespace pigmenta {

const TextLayoutResult& Label::Build(Font& font, float canvasScale, const ::pigmenta::Color& color) const {
  CacheKey key{Text,     FontName,       &font,     FontSize,  MinFontSize, LineSpacing, canvasScale, Alignment,
               Wrap,     ShrinkToFit,    GetRect().PivotRect(), color,     ShadowColor, ShadowOffset};
  if (!hasCache_ || !(key == cachedKey_)) {
    cached_ = Layout(font, canvasScale, color);
    cachedKey_ = std::move(key);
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
  if (ShadowColor.a <= 0.0f) return result;
  // The shadow is the same layout, offset and darker, drawn first.
  ::pigmenta::Color shadow = ShadowColor;
  shadow.a *= color.a;
  const Rect shifted{area.min + ShadowOffset, area.size};
  TextLayoutResult under = LayoutText(font, Text, shifted, settings, shadow);
  for (size_t page = 0; page < result.pages.size() && page < under.pages.size(); ++page) {
    UIMesh& top = result.pages[page];
    UIMesh& bottom = under.pages[page];
    const auto offset = static_cast<uint16_t>(bottom.vertices.size());
    bottom.vertices.insert(bottom.vertices.end(), top.vertices.begin(), top.vertices.end());
    for (uint16_t index : top.indices) bottom.indices.push_back(static_cast<uint16_t>(index + offset));
    top = std::move(bottom);
  }
  return result;
}

}  // namespace pigmenta
