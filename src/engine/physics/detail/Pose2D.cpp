/*
 * Reduces a 3D transform to the position, z turn and scale that physics uses, and compares such
 * poses with a small tolerance.
 */
#include "engine/physics/detail/Pose2D.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace pigmenta::detail {
namespace {
constexpr float kPositionTolerance = 1e-5f;  // float noise at 100 m is about 8e-6
constexpr float kAngleTolerance = 1e-5f;
constexpr float kScaleTolerance = 1e-6f;

bool Finite(float v) { return std::isfinite(v); }
}  // namespace

float AngleAboutZ(Quat rotation) {
  const Vec3 right = rotation * Vec3(1.0f, 0.0f, 0.0f);
  // Compares a squared length, so the x axis counts as usable when its xy part is longer than
  // 1e-4.
  if (right.x * right.x + right.y * right.y > 1e-8f) return std::atan2(right.y, right.x);
  // The x axis points along z (a quarter turn about y): read the turn from the y axis.
  const Vec3 up = rotation * Vec3(0.0f, 1.0f, 0.0f);
  // A turn t about z takes the y axis to (-sin t, cos t), hence the minus sign on x.
  return std::atan2(-up.x, up.y);
}

bool PoseOf(const Transform& transform, Pose2D& out) {
  const Vec3 position = transform.Position();
  const float angle = AngleAboutZ(transform.Rotation());
  const Vec3 scale = transform.LossyScale();
  // Position z and scale z are dropped from the pose, so they are not checked.
  if (!Finite(position.x) || !Finite(position.y) || !Finite(angle) || !Finite(scale.x) || !Finite(scale.y)) {
    return false;
  }
  out.xf.Set(b2Vec2(position.x, position.y), angle);
  out.scale = Vec2(scale.x, scale.y);
  return true;
}

// Comparing sine and cosine instead of angles lets turns of -pi and pi count as the same.
bool NearlySame(const b2Transform& a, const b2Transform& b) {
  return std::fabs(a.p.x - b.p.x) <= kPositionTolerance && std::fabs(a.p.y - b.p.y) <= kPositionTolerance &&
         std::fabs(a.q.s - b.q.s) <= kAngleTolerance && std::fabs(a.q.c - b.q.c) <= kAngleTolerance;
}

bool NearlySame(const Pose2D& a, const Pose2D& b) {
  return NearlySame(a.xf, b.xf) && std::fabs(a.scale.x - b.scale.x) <= kScaleTolerance &&
         std::fabs(a.scale.y - b.scale.y) <= kScaleTolerance;
}

}  // namespace pigmenta::detail
