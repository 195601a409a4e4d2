/*
 * Resolves anchors, pivot and offsets into a rectangle and keeps it in step with the Transform,
 * which sits at the pivot. ApplyLayout stores the rectangle; the corner, centre and hit queries
 * read that stored result through the current Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace pigmenta {

// A parent 200 wide with anchors 0 to 1 and a size delta of -20 gives a width of 180; with pivot
// 0.5 the pivot lands at 100 and the left edge at 10.
Rect ComputeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                 Vec2 sizeDelta) {
  const Vec2 anchorMinPoint = parent.min + anchorMin * parent.size;
  const Vec2 anchorMaxPoint = parent.min + anchorMax * parent.size;
  const Vec2 size = (anchorMaxPoint - anchorMinPoint) + sizeDelta;
  const Vec2 pivotPoint = anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * pivot + anchoredPosition;
  return {pivotPoint - pivot * size, size};
}

void RectTransform::StretchToParent() {
  AnchorMin = Vec2(0.0f);
  AnchorMax = Vec2(1.0f);
  AnchoredPosition = Vec2(0.0f);
  SizeDelta = Vec2(0.0f);
}

void RectTransform::AnchorAt(Vec2 anchor, Vec2 size, Vec2 anchoredPosition) {
  AnchorMin = AnchorMax = anchor;
  SizeDelta = size;
  AnchoredPosition = anchoredPosition;
}

void RectTransform::ApplyLayout(const Rect& parentPivotRect) {
  Transform& transform = GetTransform();
  const Vec3 local = transform.LocalPosition();
  // A difference from lastPlaced_ means something else moved the Transform, so the move is folded
  // into AnchoredPosition before the rectangle is computed; otherwise the layout would undo it.
  // For a driven element the move is dropped and the group's rectangle wins.
  if (!driven_ && Vec2(local) != lastPlaced_) AnchoredPosition += Vec2(local) - lastPlaced_;
  rect_ = driven_ ? drivenRect_
                  : ComputeRect(parentPivotRect, AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta);
  const Vec2 pivotPoint = rect_.min + Pivot * rect_.size;
  const Vec3 wanted(pivotPoint, local.z);
  if (wanted != local) transform.SetLocalPosition(wanted);
  lastPlaced_ = pivotPoint;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect local = PivotRect();
  const Transform& transform = GetTransform();
  corners[0] = transform.TransformPoint(Vec3(local.min, 0.0f));
  corners[1] = transform.TransformPoint(Vec3(local.min.x, local.Max().y, 0.0f));
  corners[2] = transform.TransformPoint(Vec3(local.Max(), 0.0f));
  corners[3] = transform.TransformPoint(Vec3(local.Max().x, local.min.y, 0.0f));
}

Vec3 RectTransform::WorldCenter() const {
  const Rect local = PivotRect();
  return GetTransform().TransformPoint(Vec3(local.Center(), 0.0f));
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Vec3 local = GetTransform().InverseTransformPoint(Vec3(world, 0.0f));
  return PivotRect().Contains(Vec2(local));
}

}  // namespace pigmenta
