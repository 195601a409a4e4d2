/*
 * Runs a slingshot drag on three pieces of state: Initialized, an anchor per finger in TouchData,
 * and one aim shared by all fingers in DirectionRange. Update routes touches or the mouse to
 * Press, Move and Release. Press stores the anchor, Move and Release recompute the aim through
 * UpdateAim, and Release ends in SendLaunch, which raises the launch event and resets the drag.
 * Without a camera Update does nothing.
 */
#include "level/catapult/TouchLaunch.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigManager.h"
#include "config/SettingsRecords.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

namespace pigmenta {
namespace {

// Both thresholds are compared with a range that grows with the square of the pull: 0.03 is about
// 17% of the full pull length, 0.1 about 32%.
constexpr float kRightDirectionRange = 0.03f;
constexpr float kReanchorRange = 0.1f;

bool IsZero(Vec2 v) { return glm::dot(v, v) < 1e-10f; }

// Unsigned angle in degrees; 0 when either vector has no length.
float UnsignedAngle(Vec2 a, Vec2 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN; the
  // clamp prevents that.
  return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRad2Deg;
}

}  // namespace

void TouchLaunch::TouchFingerData::Clear() {
  StartPosition = Vec2(0.0f);
  Delta = Vec2(0.0f);
  LastUpdateTime = -1.0f;
}

void TouchLaunch::Start() {
  ConfigManager* config = GetWorld().Services().Get<ConfigManager>();
  if (config && config->GeneralSettings) ApplySettings(config->GeneralSettings->CatapultSettings);
  if (!Cam) Cam = Camera::Main(GetWorld());
  if (!Cam) {
    LogError("{0} [ERROR] Unable to find Main Camera!", GetGameObject().Name());
    // Nothing clears this flag, so Update stays idle even if Cam is assigned later.
    cameraMissing_ = true;
  }
}

void TouchLaunch::ApplySettings(CatapultSettingsInfo& settings) {
  if (settings.MaxSpeed <= 0.0f) {
    LogError("Wrong MaxSpeed in the CatapultSettings");
    settings.MaxSpeed = 10.0f;
  }
  if (settings.ShootHalfRange <= 0.0f) {
    LogError("Wrong ShootHalfRange in the CatapultSettings");
    settings.ShootHalfRange = 80.0f;
  }
  if (settings.TouchSensetivity <= 0.0f) {
    LogError("Wrong TouchSensetivity in the CatapultSettings");
    settings.TouchSensetivity = 5.0f;
  }
  ShootHalfRange = settings.ShootHalfRange;
  TouchSensitivity = settings.TouchSensetivity;
  // Stored squared so that UpdateAim can compare squared lengths without a root: a MaxSpeed of 10
  // gives 100.
  SQRSpeedLimit = settings.MaxSpeed * settings.MaxSpeed;
}

void TouchLaunch::OnDisable() {
  // Move and Release ignore their input until the next Press sets this again, so a drag cut off
  // here does not simply resume on enabling.
  Initialized = false;
  DirectionRange.Range = 0.0f;
}

void TouchLaunch::Update() {
  if (cameraMissing_ || !Cam) return;
  InputSystem* input = GetWorld().GetSystem<InputSystem>();
  if (!input) return;
  if (input->TouchCount() > 0) {
    HandleTouches(*input);
  } else {
    HandleMouse(*input);
  }
}

void TouchLaunch::HandleTouches(const InputSystem& input) {
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    if (touch.fingerId < 0 || touch.fingerId >= MaxTouches) continue;
    // A handler may disable this component (the catapult runs dry on launch).
    if (!IsActiveAndEnabled()) return;
    Vec2 world;
    if (!ScreenToWorld(touch.position, world)) continue;
    switch (touch.phase) {
      case TouchPhase::Began:
        if (!StartedOnUI(touch.fingerId)) Press(world, touch.fingerId);
        break;
      case TouchPhase::Moved:
        Move(world, touch.fingerId);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Release(world, touch.fingerId);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

void TouchLaunch::HandleMouse(const InputSystem& input) {
  Vec2 world;
  if (!ScreenToWorld(input.MousePosition(), world)) return;
  if (input.GetMouseButtonDown(0)) {
    if (!StartedOnUI(0)) Press(world, 0);
  } else if (input.GetMouseButton(0)) {
    Move(world, 0);
  } else {
    // Reached on every frame with the button up, not just at the lift. SendLaunch has cleared the
    // anchors by then, so Release turns the repeated calls away.
    Release(world, 0);
  }
}

bool TouchLaunch::ScreenToWorld(Vec2 screen, Vec2& world) const {
  const Camera* camera = Cam.Get();
  if (!camera) return false;
  const Vec3 point = camera->ScreenToWorldPoint(screen, kTouchDepth);
  // Keeps infinite or NaN coordinates out of the anchors and the aim.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  world = Vec2(point);
  return true;
}

bool TouchLaunch::StartedOnUI(int finger) const {
  const auto* ui = GetWorld().GetSystem<UISystem>();
  return ui && ui->TouchStartedOnUI(finger);
}

void TouchLaunch::Press(Vec2 world, int finger) {
  if (finger < 0 || finger >= MaxTouches) return;
  Initialized = true;
  TouchData[finger].StartPosition = world;
}

void TouchLaunch::Move(Vec2 world, int finger) {
  if (!Initialized || finger < 0 || finger >= MaxTouches) return;
  UpdateAim(world, finger);
  if (DirectionRange.Range > kRightDirectionRange) OnRightDirChoosedEvent.Raise();
}

void TouchLaunch::Release(Vec2 world, int finger) {
  if (!Initialized || finger < 0 || finger >= MaxTouches) return;
  if (IsZero(TouchData[finger].StartPosition)) return;
  // The lift position counts too: the aim is brought up to date before it is sent, even if no move
  // came before.
  UpdateAim(world, finger);
  SendLaunch(IsZero(DirectionRange.Direction), finger);
}

void TouchLaunch::UpdateAim(Vec2 current, int finger) {
  TouchFingerData& data = TouchData[finger];
  // Points from the finger back to the anchor, so dragging down aims up. Anchor (1, 1), finger (1,
  // 0) and sensitivity 3 give a pull of (0, 3).
  const Vec2 pull = (data.StartPosition - current) * TouchSensitivity;
  const Vec3 up3 = GetTransform().Up();
  const float angle = UnsignedAngle(Vec2(up3.x, up3.y), pull);
  // The cone is centred on this object's up vector. A pull of no length has angle 0, so it passes
  // and sets the direction to zero; SendLaunch relies on this for its reset.
  if (angle < ShootHalfRange) {
    DirectionRange.Direction = pull;
    if (pull.y < 0.0f) {
      DirectionRange.Direction = Vec2(0.0f);
      DirectionRange.Range = 0.0f;
    }
  } else if (DirectionRange.Range < kReanchorRange) {
    // An early pull the wrong way moves the anchor with the finger instead of aiming.
    data.StartPosition = current;
  }
  const float limit = SQRSpeedLimit > 0.0f ? SQRSpeedLimit : 1.0f;
  // With limit 9, a pull of length 1.5 gives 2.25 / 9 = 0.25, so half the full length is a quarter
  // of the range. Outside the cone the range still follows the finger while the direction keeps
  // its last accepted value.
  DirectionRange.Range = std::min(glm::dot(pull, pull), limit) / limit;
  DirectionRange.Direction = SafeNormalize(DirectionRange.Direction);
  // Keeps the pair consistent: without a direction there is no strength either.
  if (IsZero(DirectionRange.Direction)) DirectionRange.Range = 0.0f;
}

void TouchLaunch::SendLaunch(bool empty, int finger) {
  // Clearing every slot before the event means one finger's release ends all drags, and handlers
  // already see no drag in progress. DirectionRange stays intact because the event below still
  // needs it.
  for (TouchFingerData& data : TouchData) data.Clear();
  if (empty) {
    OnTouchLauchEvent.Raise(Vec2(0.0f), 0.0f);
  } else {
    OnTouchLauchEvent.Raise(SafeNormalize(DirectionRange.Direction), DirectionRange.Range);
  }
  // Passing the anchor as the current point makes the pull zero, which resets direction and range
  // after the handlers have run.
  UpdateAim(TouchData[finger].StartPosition, finger);
}

}  // namespace pigmenta
