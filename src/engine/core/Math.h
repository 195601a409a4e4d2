#pragma once
// Vector maths for the engine and the game: GLM types under short names, plus the few
// helpers whose edge cases the game relies on. Normalising a zero vector gives zero, and
// angles and from-to rotations are defined for zero and opposite vectors, so nothing
// downstream (Box2D above all) is ever fed a NaN.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pigmenta {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

/// The unit vector along v, or zero when v is (nearly) zero.
Vec2 SafeNormalize(Vec2 v);
Vec3 SafeNormalize(Vec3 v);

/// The unsigned angle between a and b in degrees (0..180); 0 when either is zero.
float AngleDegrees(Vec2 a, Vec2 b);
/// The signed angle from a to b in degrees (-180..180), counter-clockwise positive.
float SignedAngleDegrees(Vec2 a, Vec2 b);

/// The rotation about z by the given degrees.
Quat RotationZ(float degrees);
/// Euler angles in degrees, applied z, then x, then y (as the spec's editor did).
Quat FromEulerDegrees(Vec3 degrees);
Vec3 ToEulerDegrees(Quat q);
/// The shortest rotation turning `from` onto `to`; identity when either is zero, and a
/// half turn about an axis perpendicular to `from` when they are opposite.
Quat FromToRotation(Vec3 from, Vec3 to);

/// The unsigned area of the triangle abc (either winding; 0 when degenerate).
float TriangleArea(Vec2 a, Vec2 b, Vec2 c);
/// The same for a triangle in space (one standing in yz has an area too).
float TriangleArea(Vec3 a, Vec3 b, Vec3 c);

/// Rotates v (in the xy plane) by the given degrees, counter-clockwise.
Vec2 Rotate(Vec2 v, float degrees);

float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);

}  // namespace pigmenta
