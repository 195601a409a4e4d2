/*
 * Turns a group's children into explicit rectangles, in the group's own pivot-relative space, and
 * hands each to the child through SetDrivenRect. Every Arrange follows the same path: collect the
 * participating children, add up the length they need, optionally correct the group's SizeDelta,
 * then walk the children placing them. The group's own rectangle must already be laid out, and the
 * children's ApplyLayout must run afterwards for the driven rectangles to take effect.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {

// 0 left/bottom, 0.5 centre, 1 right/top, for each axis of an alignment.
Vec2 AlignmentFactors(ChildAlignment alignment) {
  // Relies on the enum order: three columns per row, upper row first. MiddleCenter is 4, giving x
  // = 1 * 0.5 and y = 1 - 1 * 0.5; LowerRight is 8, giving (1, 0).
  const int index = static_cast<int>(alignment);
  const float x = static_cast<float>(index % 3) * 0.5f;
  const float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
  return {x, y};
}

// Grows or shrinks the group's rectangle along one axis, keeping its pivot where it is.
void FitAxis(RectTransform& rect, int axis, float contentSize) {
  // Size() is the result of the last layout, so a second call before the next ApplyLayout would
  // add the same difference again.
  const float current = rect.Size()[axis];
  if (std::fabs(current - contentSize) < 0.01f) return;
  // Adding the difference, rather than assigning contentSize, also works for stretched anchors,
  // where the size is the anchor span plus SizeDelta.
  rect.SizeDelta[axis] += contentSize - current;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren(const RectTransform& rect) {
  std::vector<RectTransform*> children;
  for (Transform* child : rect.GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    // A skipped child takes no slot and no spacing, so the others close up around it.
    if (!object.ActiveSelf() || object.GetComponent<LayoutIgnore>()) continue;
    if (auto* childRect = object.GetComponent<RectTransform>()) children.push_back(childRect);
  }
  return children;
}

void VerticalLayoutGroup::Arrange(RectTransform& rect) {
  const auto children = LayoutChildren(rect);
  const Rect area = rect.PivotRect();
  float total = Padding.top + Padding.bottom;
  // Spacing goes between children only: three children of 100 with Spacing 10 and 20 of padding in
  // total need 340.
  for (size_t i = 0; i < children.size(); ++i) total += children[i]->SizeDelta.y + (i > 0 ? Spacing : 0.0f);
  if (FitContent) FitAxis(rect, 1, total);
  const Vec2 align = AlignmentFactors(Alignment);
  const float innerWidth = area.size.x - Padding.left - Padding.right;
  // Free space along the column goes above or below the stack, by the alignment.
  float y = area.Max().y - Padding.top - (area.size.y - total) * (1.0f - align.y);
  for (RectTransform* child : children) {
    Vec2 size = child->SizeDelta;
    if (ControlWidth) size.x = innerWidth;
    const float x = area.min.x + Padding.left + (innerWidth - size.x) * align.x;
    // y is the top edge of the next child, while a Rect starts at its bottom, so the height comes
    // off before placing.
    y -= size.y;
    child->SetDrivenRect({{x, y}, size});
    y -= Spacing;
  }
}

void HorizontalLayoutGroup::Arrange(RectTransform& rect) {
  const auto children = LayoutChildren(rect);
  const Rect area = rect.PivotRect();
  float total = Padding.left + Padding.right;
  for (size_t i = 0; i < children.size(); ++i) total += children[i]->SizeDelta.x + (i > 0 ? Spacing : 0.0f);
  if (FitContent) FitAxis(rect, 0, total);
  const Vec2 align = AlignmentFactors(Alignment);
  const float innerHeight = area.size.y - Padding.top - Padding.bottom;
  // x is the left edge of the next child, so here the width is added after placing. Free space
  // goes left of the row by the alignment: none, half or all of it.
  float x = area.min.x + Padding.left + (area.size.x - total) * align.x;
  for (RectTransform* child : children) {
    Vec2 size = child->SizeDelta;
    if (ControlHeight) size.y = innerHeight;
    const float y = area.min.y + Padding.bottom + (innerHeight - size.y) * align.y;
    child->SetDrivenRect({{x, y}, size});
    x += size.x + Spacing;
  }
}

void GridLayoutGroup::Arrange(RectTransform& rect) {
  const auto children = LayoutChildren(rect);
  const Rect area = rect.PivotRect();
  const float innerWidth = area.size.x - Padding.left - Padding.right;
  int columns = ColumnCount;
  if (columns <= 0) {
    // The last column needs no spacing after it, hence one spacing is added to the width: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. At least one column is kept,
    // as the row count divides by it.
    columns = std::max(1, static_cast<int>(std::floor((innerWidth + CellSpacing.x) / (CellSize.x + CellSpacing.x))));
  }
  // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
  const int rows = static_cast<int>((children.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
  const float contentHeight =
      Padding.top + Padding.bottom + static_cast<float>(rows) * CellSize.y + static_cast<float>(std::max(0, rows - 1)) * CellSpacing.y;
  if (FitContent) FitAxis(rect, 1, contentHeight);
  const float usedWidth = static_cast<float>(columns) * CellSize.x + static_cast<float>(columns - 1) * CellSpacing.x;
  const float startX = area.min.x + Padding.left + (innerWidth - usedWidth) * AlignmentFactors(Alignment).x;
  // A short last row sits where the alignment puts it (centred under a centred grid).
  const size_t lastRowStart = static_cast<size_t>(rows - 1) * static_cast<size_t>(columns);
  const int lastRowCount = rows > 0 ? static_cast<int>(children.size() - lastRowStart) : 0;
  // With 7 children in 3 columns, the last row holds 1; centred, with cells of 100 and spacing 10,
  // it shifts by 2 * 110 * 0.5 = 110, under the middle column. A full row shifts by 0.
  const float lastRowShift = static_cast<float>(columns - lastRowCount) * (CellSize.x + CellSpacing.x) *
                             AlignmentFactors(Alignment).x;
  for (size_t i = 0; i < children.size(); ++i) {
    const int column = static_cast<int>(i % static_cast<size_t>(columns));
    const int row = static_cast<int>(i / static_cast<size_t>(columns));
    const float shift = i >= lastRowStart ? lastRowShift : 0.0f;
    const float x = startX + shift + static_cast<float>(column) * (CellSize.x + CellSpacing.x);
    const float y = area.Max().y - Padding.top - static_cast<float>(row + 1) * CellSize.y -
                    static_cast<float>(row) * CellSpacing.y;
    children[i]->SetDrivenRect({{x, y}, CellSize});
  }
}

}  // namespace pigmenta
