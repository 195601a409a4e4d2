/*
 * Compares a tile's world rectangle with its viewport and passes changes to a callback. Init
 * stores the callback and makes the first report after a frame; LateUpdate then tests again each
 * frame and calls Report only on a difference. OnDisable reports the loss of visibility itself.
 * IsVisible holds the last reported state, against which changes are measured.
 */
#include "ui/LevelViewVisibilityChecker.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {
namespace {
struct WorldBox {
  Vec2 lo{0.0f};
  Vec2 hi{0.0f};
};

WorldBox BoxOf(const RectTransform& rect) {
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  WorldBox box{Vec2(corners[0]), Vec2(corners[0])};
  // Taking the extremes of the four corners gives an upright box even when the rectangle is
  // rotated or mirrored.
  for (const Vec3& c : corners) {
    box.lo = glm::min(box.lo, Vec2(c));
    box.hi = glm::max(box.hi, Vec2(c));
  }
  return box;
}
}  // namespace

PG_REFLECT(LevelViewVisibilityChecker, PG_FIELD(IsInitialised), PG_FIELD(IsVisible))
PG_EXPORT_COMPONENT(LevelViewVisibilityChecker)

Routine LevelViewVisibilityChecker::Init(std::function<void(bool)> callback) {
  co_await NextFrame();
  IsInitialised = true;
  onBecameVisibleCallback = std::move(callback);
  IsVisible = ComputeVisible();
  if (onBecameVisibleCallback) onBecameVisibleCallback(IsVisible);
}

bool LevelViewVisibilityChecker::ComputeVisible() const {
  const auto* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect || !GetGameObject().ActiveInHierarchy() || rect->Size().x <= 0.0f || rect->Size().y <= 0.0f) return false;
  // The search runs once, and finding no clipping ancestor is remembered too; a tile moved to
  // another parent later keeps the first result.
  if (!viewportSearched_) {
    viewportSearched_ = true;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
      if (t->GetGameObject().GetComponent<RectMask>()) {
        viewport_ = t->GetGameObject().GetComponent<RectTransform>();
        break;
      }
    }
  }
  const WorldBox own = BoxOf(*rect);
  if (const RectTransform* viewport = viewport_.Get()) {
    const WorldBox view = BoxOf(*viewport);
    // The comparisons are strict, so boxes that merely touch do not overlap: a tile spanning x 100
    // to 200 is outside a view that begins at 200.
    return own.lo.x < view.hi.x && own.hi.x > view.lo.x && own.lo.y < view.hi.y && own.hi.y > view.lo.y;
  }
  return own.hi.x > 0.0f && own.hi.y > 0.0f;  // no clipping ancestor: anywhere up and right of the origin
}

void LevelViewVisibilityChecker::LateUpdate() {
  if (!IsInitialised) return;
  const bool visible = ComputeVisible();
  if (visible != IsVisible) Report(visible);
}

void LevelViewVisibilityChecker::OnDisable() {
  // A disabled component gets no LateUpdate, so the change to hidden is reported here. After
  // enabling, the next LateUpdate compares against false and reports the tile again if it is in
  // view.
  if (IsInitialised && IsVisible) Report(false);
}

void LevelViewVisibilityChecker::Report(bool visible) {
  IsVisible = visible;
  if (onBecameVisibleCallback) onBecameVisibleCallback(visible);
}

}  // namespace pigmenta
