#pragma once
// FieldTraits<T>: how one kind of field is read from and written to JSON. Every field type
// a reflected record or component uses needs a specialisation; later code adds its own
// (asset handles read as name strings, say) by specialising FieldTraits for its type
// before the PG_REFLECT that uses it.
//
// A specialisation provides:
//   static bool Read(const Json& value, T& out, ReadContext& context);
//     On success stores the value in `out` and returns true. On bad data it logs once
//     through `context` (Mismatch or Warn) and returns false with `out` unchanged.
//     Records are the one exception: they read member by member, keeping what is absent
//     or bad, and fail only when the value is not an object.
//   static Json Write(const T& value, WriteContext& context);
//   static std::string Kind();   // "int", "list of StrInt": shown by field listings
// and optionally
//   static Object* Target(const T& value);   // the object a reference field points at
//   static bool Check(const Json& value, ReadContext& context);
//     Whether Read would take `value`, for a template's parse-time check of a value that
//     is costly to build (without it the check reads into a scratch value).
//
// This header holds the scalars: bool, integers (range-checked), floats, strings.

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "engine/reflect/ReadContext.h"

namespace pigmenta {

template <typename T>
struct FieldTraits;

/// A type with complete FieldTraits.
template <typename T>
concept FieldKind = requires(const Json& json, T& value, const T& constValue, ReadContext& reader, WriteContext& writer) {
  { FieldTraits<T>::Read(json, value, reader) } -> std::same_as<bool>;
  { FieldTraits<T>::Write(constValue, writer) } -> std::convertible_to<Json>;
  { FieldTraits<T>::Kind() } -> std::convertible_to<std::string>;
};

template <>
struct FieldTraits<bool> {
  static bool Read(const Json& value, bool& out, ReadContext& context) {
    if (!value.is_boolean()) {
      context.Mismatch("true or false", value);
      return false;
    }
    out = value.get<bool>();
    return true;
  }
  static Json Write(bool value, WriteContext&) { return value; }
  static std::string Kind() { return "bool"; }
};

template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> {
  static bool Read(const Json& value, T& out, ReadContext& context) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
      const auto number = value.get<uint64_t>();
      if (number <= static_cast<uint64_t>(Limits::max())) {
        out = static_cast<T>(number);
        return true;
      }
    } else if (value.is_number_integer()) {
      const auto number = value.get<int64_t>();
      if (number >= static_cast<int64_t>(Limits::min()) &&
          (number < 0 || static_cast<uint64_t>(number) <= static_cast<uint64_t>(Limits::max()))) {
        out = static_cast<T>(number);
        return true;
      }
    } else if (value.is_number_float()) {
      // Tools that write every number as a double still give whole numbers.
      // The range first: converting a double outside it (or nan) is undefined behaviour.
      const double number = value.get<double>();
      if (std::isfinite(number) && number >= static_cast<double>(Limits::min()) &&
          number < std::ldexp(1.0, Limits::digits) && number == std::trunc(number)) {
        out = static_cast<T>(number);
        return true;
      }
    }
    context.Mismatch(Expected(), value);
    return false;
  }
  static Json Write(T value, WriteContext&) { return value; }
  static std::string Kind() { return std::is_signed_v<T> ? "int" : "unsigned int"; }

 private:
  static std::string Expected() {
    return fmt::format("a whole number in {0}..{1}", +std::numeric_limits<T>::min(), +std::numeric_limits<T>::max());
  }
};

template <std::floating_point T>
struct FieldTraits<T> {
  static bool Read(const Json& value, T& out, ReadContext& context) {
    if (!value.is_number()) {
      context.Mismatch("a number", value);
      return false;
    }
    out = static_cast<T>(value.get<double>());
    return true;
  }
  static Json Write(T value, WriteContext&) {
    if constexpr (std::is_same_v<T, float>) {
      return FloatToJson(value);
    } else {
      return static_cast<double>(value);
    }
  }
  static std::string Kind() { return "float"; }
};

template <>
struct FieldTraits<std::string> {
  static bool Read(const Json& value, std::string& out, ReadContext& context) {
    if (!value.is_string()) {
      context.Mismatch("a string", value);
      return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
  }
  static Json Write(const std::string& value, WriteContext&) { return value; }
  static std::string Kind() { return "string"; }
};

}  // namespace pigmenta
