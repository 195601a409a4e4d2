/*
 * Vector, angle and rotation helpers with fixed answers for degenerate input, plus scalar
 * interpolation and triangle areas. SafeNormalize is the shared guard: SignedAngleDegrees and
 * FromToRotation test for its exact zero result before going on. Angles cross the interface in
 * degrees and are radians only inside.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace pigmenta {
namespace {
// Compared with a squared length, so vectors shorter than about 1e-6 count as zero.
constexpr float kEpsilon = 1e-12f;
}

Vec2 SafeNormalize(Vec2 v) {
  const float lengthSq = glm::dot(v, v);
  return lengthSq > kEpsilon ? v / std::sqrt(lengthSq) : Vec2(0.0f);
}

Vec3 SafeNormalize(Vec3 v) {
  const float lengthSq = glm::dot(v, v);
  return lengthSq > kEpsilon ? v / std::sqrt(lengthSq) : Vec3(0.0f);
}

float AngleDegrees(Vec2 a, Vec2 b) { return std::fabs(SignedAngleDegrees(a, b)); }

float SignedAngleDegrees(Vec2 a, Vec2 b) {
  const Vec2 na = SafeNormalize(a);
  const Vec2 nb = SafeNormalize(b);
  if (na == Vec2(0.0f) || nb == Vec2(0.0f)) return 0.0f;
  const float cross = na.x * nb.y - na.y * nb.x;
  const float dot = glm::dot(na, nb);
  return std::atan2(cross, dot) * kRad2Deg;
}

Quat RotationZ(float degrees) { return glm::angleAxis(degrees * kDeg2Rad, Vec3(0, 0, 1)); }

Quat FromEulerDegrees(Vec3 degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 ToEulerDegrees(Quat q) {
  // Inverse of FromEulerDegrees (y * x * z order), degrees in [0, 360).
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  // Rounding can carry this entry just past 1, where asin would give NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x within about 0.8 degrees of plus or minus 90, y and z turn about the same axis; z is
    // fixed at 0 and y carries the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float radians) {
    float d = std::fmod(radians * kRad2Deg, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative such as -0.0001 wraps to 359.9999 and is snapped to 0 here.
    if (d >= 359.9995f) d = 0.0f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = SafeNormalize(from);
  const Vec3 b = SafeNormalize(to);
  if (a == Vec3(0.0f) || b == Vec3(0.0f)) return Quat(1, 0, 0, 0);
  const float dot = glm::dot(a, b);
  if (dot > 0.999999f) return Quat(1, 0, 0, 0);
  if (dot < -0.999999f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    // When a lies along x the first cross product vanishes, so y supplies the perpendicular.
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return glm::angleAxis(kPi, SafeNormalize(axis));
  }
  const Vec3 axis = glm::cross(a, b);
  // Adding 1 to the dot halves the angle once normalised: x onto y gives w = 1 and axis (0, 0, 1),
  // scaled to w = 0.707, a 90 degree turn about z. For opposite vectors all four parts vanish,
  // hence the branch above.
  Quat q(1.0f + dot, axis.x, axis.y, axis.z);
  return glm::normalize(q);
}

Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) {
  // Works for a falling range too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 u = b - a, v = c - a;
  return std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
}

float TriangleArea(Vec3 a, Vec3 b, Vec3 c) { return glm::length(glm::cross(b - a, c - a)) * 0.5f; }

}  // namespace pigmenta
