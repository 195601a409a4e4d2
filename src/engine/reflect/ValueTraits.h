#pragma once
// Field traits of the engine's value types: colours, vectors and rotations.
//
//   Color  "#RRGGBB" or "#RRGGBBAA" (the "#" may be left out), or [r, g, b(, a)] / {"r":..}
//          with channels in 0..1; written "#RRGGBBAA" (as [r, g, b, a] when eight bits
//          per channel would change it).
//   Vec2/3/4  arrays of 2, 3 or 4 numbers (objects {"x":..,"y":..} are read too).
//   Quat   Euler angles in degrees [x, y, z] (FromEulerDegrees order); written the same way.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTraits.h"

namespace pigmenta {

namespace detail {
/// Reads `count` numbers from an array of exactly that many, or from an object with the
/// members named by `keys` (missing members keep `out`'s values); false on any mismatch.
bool ReadNumbers(const Json& value, float* out, int count, const char* const* keys);
/// [a, b, ...] with each float in its shortest form.
Json WriteNumbers(const float* values, int count);
/// Colour strings and arrays as described above.
bool ReadColor(const Json& value, Color& out);
/// "#RRGGBBAA" when eight bits per channel hold the colour exactly, else [r, g, b, a], so
/// a copy made through JSON is the same colour.
Json WriteColor(const Color& value);
}  // namespace detail

template <>
struct FieldTraits<Color> {
  static bool Read(const Json& value, Color& out, ReadContext& context) {
    if (!detail::ReadColor(value, out)) {
      context.Mismatch("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", value);
      return false;
    }
    return true;
  }
  static Json Write(const Color& value, WriteContext&) { return detail::WriteColor(value); }
  static std::string Kind() { return "colour"; }
};

/// Vec2, Vec3 and Vec4 share one reader: N numbers as an array or an {x, y, z, w} object.
template <int N>
struct VectorFieldTraits {
  using Vector = glm::vec<N, float, glm::defaultp>;
  static bool Read(const Json& value, Vector& out, ReadContext& context) {
    static constexpr const char* kKeys[] = {"x", "y", "z", "w"};
    Vector read = out;
    if (!detail::ReadNumbers(value, &read[0], N, kKeys)) {
      context.Mismatch(Expected(), value);
      return false;
    }
    out = read;
    return true;
  }
  static Json Write(const Vector& value, WriteContext&) { return detail::WriteNumbers(&value[0], N); }
  static std::string Kind() { return "Vec" + std::to_string(N); }

 private:
  static std::string Expected() { return "an array of " + std::to_string(N) + " numbers"; }
};

template <>
struct FieldTraits<Vec2> : VectorFieldTraits<2> {};
template <>
struct FieldTraits<Vec3> : VectorFieldTraits<3> {};
template <>
struct FieldTraits<Vec4> : VectorFieldTraits<4> {};

template <>
struct FieldTraits<Quat> {
  static bool Read(const Json& value, Quat& out, ReadContext& context) {
    static constexpr const char* kKeys[] = {"x", "y", "z"};
    Vec3 degrees(0.0f);
    if (!detail::ReadNumbers(value, &degrees[0], 3, kKeys)) {
      context.Mismatch("Euler angles in degrees [x, y, z]", value);
      return false;
    }
    out = FromEulerDegrees(degrees);
    return true;
  }
  static Json Write(const Quat& value, WriteContext&) {
    const Vec3 degrees = ToEulerDegrees(value);
    return detail::WriteNumbers(&degrees[0], 3);
  }
  static std::string Kind() { return "rotation"; }
};

}  // namespace pigmenta
