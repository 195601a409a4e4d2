/*
 * Slides the camera between two depths, the local z noted in Awake and that value plus Offset, so
 * Awake has to run before any move.
 */
#include "level/CameraMoveInOut.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace pigmenta {
namespace {

constexpr float kMoveInSeconds = 1.0f;
constexpr float kMoveInDelay = 0.5f;
constexpr float kMoveOutSeconds = 0.7f;

}  // namespace

void CameraMoveInOut::Awake() { InitialZPosition = GetTransform().LocalPosition().z; }

void CameraMoveInOut::SetInitial() {
  // A glide still running, or waiting out its delay, would otherwise overwrite the position set
  // next.
  KillTweens(GetTransform());
  GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, InitialZPosition + Offset));
}

void CameraMoveInOut::MoveIn() { TweenLocalMoveZ(GetTransform(), InitialZPosition, kMoveInSeconds).SetDelay(kMoveInDelay); }

void CameraMoveInOut::SetMoveOut() { TweenLocalMoveZ(GetTransform(), InitialZPosition + Offset, kMoveOutSeconds); }

}  // namespace pigmenta
