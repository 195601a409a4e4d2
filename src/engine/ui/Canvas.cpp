/*
 * Fits canvases to the screen, lists them in draw order and combines group settings up the tree.
 * FitToScreen() derives the scale, canvas size and safe rectangle; SafeArea::Apply() reads the
 * last two, so it needs to run after the fit. CombinedGroupState() depends on neither and walks
 * from an object towards its root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void Canvas::Awake() {
  if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::FitToScreen(Vec2 screenPixels, const SafeAreaInsets& insets) {
  if (screenPixels.x <= 0 || screenPixels.y <= 0) return;
  // Fit the whole reference on screen; a taller phone shows more height, a tablet more width.
  scaleFactor_ = std::min(screenPixels.x / kReferenceResolution.x, screenPixels.y / kReferenceResolution.y);
  // On a 1620 x 2160 screen the ratios are 1.5 and 1.125, so the scale is 1.125 and the canvas
  // 1440 x 1920 units.
  canvasSize_ = screenPixels / scaleFactor_;
  const Vec2 min(insets.left, insets.bottom);
  const Vec2 max(screenPixels.x - insets.right, screenPixels.y - insets.top);
  safeRect_ = {min / scaleFactor_, glm::max(max - min, Vec2(0.0f)) / scaleFactor_};

  Transform& transform = GetTransform();
  if (transform.LocalScale() != Vec3(scaleFactor_, scaleFactor_, 1.0f)) {
    transform.SetLocalScale(Vec3(scaleFactor_, scaleFactor_, 1.0f));
  }
  if (auto* rect = GetGameObject().GetComponent<RectTransform>()) {
    rect->AnchorMin = rect->AnchorMax = Vec2(0.0f);
    rect->Pivot = Vec2(0.0f);
    rect->AnchoredPosition = Vec2(0.0f);
    rect->SizeDelta = canvasSize_;
    rect->ApplyLayout(Rect{{0, 0}, canvasSize_});
  }
}

void SafeArea::Apply(const Canvas& canvas) {
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Vec2 size = canvas.CanvasSize();
  const Rect safe = canvas.SafeRect();
  // Anchors are fractions of the parent, so this lands on the safe rectangle when the parent spans
  // the whole canvas; zero position and size deltas add no margin.
  rect->AnchorMin = safe.min / size;
  rect->AnchorMax = safe.Max() / size;
  rect->AnchoredPosition = Vec2(0.0f);
  rect->SizeDelta = Vec2(0.0f);
}

std::vector<Canvas*> RootCanvases(World& world) {
  std::vector<Canvas*> canvases;
  for (GameObject* root : world.Roots()) {
    if (!root->ActiveInHierarchy()) continue;
    // A canvas may sit one level down (under the game root or a scene holder).
    if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
      canvases.push_back(canvas);
      // An enabled canvas on a root ends the search there; a disabled one still lets the root's
      // children be looked at.
      continue;
    }
    for (Transform* child : root->GetTransform().Children()) {
      if (auto* canvas = child->GetGameObject().GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        canvases.push_back(canvas);
      }
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
  return canvases;
}

GroupState CombinedGroupState(const GameObject& object) {
  GroupState state;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const auto* group = t->GetGameObject().GetComponent<CanvasGroup>();
    if (!group || !group->IsActiveAndEnabled()) continue;
    state.alpha *= group->Alpha;
    state.interactable = state.interactable && group->Interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts;
    // The break comes after this group's own values are applied, so it cuts off just the groups
    // above. Without it, alphas of 0.5 and 0.5 combine to 0.25.
    if (group->IgnoreParentGroups) break;
  }
  return state;
}

}  // namespace pigmenta
