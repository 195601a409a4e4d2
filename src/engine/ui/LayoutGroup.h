#pragma once
// Layout groups place their direct children (those with a RectTransform, active and not
// ignoring layout) in a column, a row or a grid, inside the group's rectangle less its
// padding. With FitContent the group grows its own rectangle along the layout axis to hold
// every child (the content of a scroll view).

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

/// Where children sit when they do not fill the group.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                            LowerLeft, LowerCenter, LowerRight };

class LayoutGroup : public Component {
 public:
  ::pigmenta::Padding Padding;
  float Spacing = 0;
  ChildAlignment Alignment = ChildAlignment::UpperLeft;
  /// Grow or shrink the group's own rectangle along the layout axis to fit its children.
  bool FitContent = false;

  /// Places the children of `rect` (already laid out itself); called by the layout pass.
  virtual void Arrange(RectTransform& rect) = 0;

 protected:
  LayoutGroup() = default;
  /// The children taking part, in sibling order.
  static std::vector<RectTransform*> LayoutChildren(const RectTransform& rect);
};

/// Children in a column, top to bottom. With ControlWidth children fill the width.
class VerticalLayoutGroup final : public LayoutGroup {
  PG_COMPONENT(VerticalLayoutGroup)
 public:
  bool ControlWidth = false;
  void Arrange(RectTransform& rect) override;
};

/// Children in a row, left to right. With ControlHeight children fill the height.
class HorizontalLayoutGroup final : public LayoutGroup {
  PG_COMPONENT(HorizontalLayoutGroup)
 public:
  bool ControlHeight = false;
  void Arrange(RectTransform& rect) override;
};

/// Children in cells of CellSize, rows filled left to right, top to bottom, with at most
/// ColumnCount columns (0: as many as fit).
class GridLayoutGroup final : public LayoutGroup {
  PG_COMPONENT(GridLayoutGroup)
 public:
  Vec2 CellSize{100.0f, 100.0f};
  Vec2 CellSpacing{0.0f};
  int ColumnCount = 0;
  void Arrange(RectTransform& rect) override;
};

/// Keeps its object out of its parent's layout group.
class LayoutIgnore final : public Component {
  PG_COMPONENT(LayoutIgnore)
};

}  // namespace pigmenta
