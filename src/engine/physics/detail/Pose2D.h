#pragma once
// The 2D view physics takes of a Transform: world x and y, the turn about z, and the world
// scale in x and y. z, tilts and depth never reach Box2D.

#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace pigmenta {
class Transform;
}

namespace pigmenta::detail {

struct Pose2D {
  b2Transform xf{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
  Vec2 scale{1.0f, 1.0f};
};

/// The transform's pose; false (and `out` untouched) when any value is not finite.
bool PoseOf(const Transform& transform, Pose2D& out);

/// The turn about z of a rotation, in radians (-pi..pi).
float AngleAboutZ(Quat rotation);

/// Within 10 micrometres and 10 microradians: moves below that are float noise of round trips.
bool NearlySame(const b2Transform& a, const b2Transform& b);
bool NearlySame(const Pose2D& a, const Pose2D& b);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace pigmenta::detail
