#pragma once
// ShootGesture: the press, pull and release that makes the touch input launch in a chosen
// direction with a chosen speed fraction, as a player at the catapult would do it. Scripts
// use it to shoot; the points go through the same input path as real fingers.
//
// The pull is a straight line away from the launch direction, so every move stays in the
// accepted cone (when the direction itself is in it) and never re-anchors the drag.
#include <string>
#include <vector>
#include "engine/core/Math.h"

namespace pigmenta {

class Catapult;

struct ShootGesture {
  /// Moves between the press and the release (the pull grows over several frames).
  static constexpr int kMoves = 6;

  /// World points on the touch plane: the press at `press`, `kMoves` moves, then the release.
  /// `angleDegrees` is the launch direction (0 right, 90 up) and `power` the speed fraction
  /// (clamped to 0..1; 1 pulls a little past full so rounding cannot fall short).
  /// `sensitivity` and `sqrSpeedLimit` are the touch input's values (0 or less reads as 1).
  static std::vector<Vec2> WorldPoints(Vec2 press, float angleDegrees, float power, float sensitivity,
                                       float sqrSpeedLimit);

  /// The same points as viewport coordinates (0..1, origin bottom-left) for `catapult`, its
  /// touch input and its camera (the main camera unless the input names one): the press
  /// lands on the catapult. False with the reason in `why` when the catapult or its camera
  /// is missing or the touch input is not taking input.
  static bool ViewportPoints(const Catapult* catapult, float angleDegrees, float power, std::vector<Vec2>& out,
                             std::string& why);
};

}  // namespace pigmenta
