/*
 * Works backwards from a wanted launch to the finger points that make TouchLaunch produce it.
 * ViewportPoints gathers the touch input and camera, has WorldPoints lay out the drag on the touch
 * plane, and projects the result to the viewport. WorldPoints works on plain numbers and needs no
 * scene.
 */
#include "level/catapult/ShootGesture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/TouchLaunch.h"

namespace pigmenta {

std::vector<Vec2> ShootGesture::WorldPoints(Vec2 press, float angleDegrees, float power, float sensitivity,
                                            float sqrSpeedLimit) {
  const float limit = sqrSpeedLimit > 0.0f ? sqrSpeedLimit : 1.0f;
  const float gain = sensitivity > 0.0f ? sensitivity : 1.0f;
  const float fraction = std::clamp(power, 0.0f, 1.0f);
  // Range = pull length squared / limit, so the pull length is sqrt(fraction x limit).
  const float pull = fraction >= 1.0f ? std::sqrt(limit) * 1.05f : std::sqrt(fraction * limit);
  // The touch input multiplies the drag by its sensitivity, so dividing here cancels that. With
  // power 0.25, limit 100 and sensitivity 5, the pull is 5 and the drag 1 world unit. Power 1
  // gives a pull of 10.5, which the input caps at range 1.
  const float drag = pull / gain;
  const Vec2 direction(std::cos(angleDegrees * kDeg2Rad), std::sin(angleDegrees * kDeg2Rad));
  std::vector<Vec2> points;
  points.reserve(kMoves + 2);
  points.push_back(press);
  // Steps run from 1/6 to 6/6 of the drag, so the last move already reaches the release point and
  // the release itself adds no motion.
  for (int i = 1; i <= kMoves; ++i) points.push_back(press - direction * (drag * static_cast<float>(i) / kMoves));
  points.push_back(press - direction * drag);
  return points;
}

bool ShootGesture::ViewportPoints(const Catapult* catapult, float angleDegrees, float power, std::vector<Vec2>& out,
                                  std::string& why) {
  if (!catapult || !catapult->IsActiveAndEnabled()) {
    why = "no active Catapult";
    return false;
  }
  World& world = catapult->GetWorld();
  TouchLaunch* input = catapult->TLObject.Get();
  if (!input || !input->IsActiveAndEnabled()) {
    why = "the touch input is not taking input (no shell loaded, or the catapult is not shown yet)";
    return false;
  }
  Camera* camera = input->Cam ? input->Cam.Get() : Camera::Main(world);
  if (!camera) {
    why = "no main camera";
    return false;
  }
  // The press lands on the catapult; the touch input reads points on the plane in front of
  // the camera, so the pull is laid out on that plane.
  const Vec3 catapultViewport = camera->WorldToViewportPoint(catapult->GetTransform().Position());
  // The depth must match the one TouchLaunch uses to read screen points, or the drag would come
  // back with a different world length.
  const Vec3 onPlane = camera->ViewportToWorldPoint(Vec3(catapultViewport.x, catapultViewport.y, TouchLaunch::kTouchDepth));
  const std::vector<Vec2> points =
      WorldPoints(Vec2(onPlane), angleDegrees, power, input->TouchSensitivity, input->SQRSpeedLimit);
  // Cleared only after all the checks, so a failed call leaves the caller's points untouched.
  out.clear();
  for (Vec2 point : points) {
    const Vec3 viewport = camera->WorldToViewportPoint(Vec3(point, onPlane.z));
    out.emplace_back(viewport.x, viewport.y);
  }
  return true;
}

}  // namespace pigmenta
