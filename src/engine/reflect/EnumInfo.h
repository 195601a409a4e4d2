#pragma once
// Enumerations declare their member names once, beside the enum at namespace scope:
//
//   enum class ShellType { Bomb, Fan, PenetrationBall, Rocket, Rockets, Shuriken, SteelBall, Portal, NONE };
//   PG_ENUM(ShellType, Bomb, Fan, PenetrationBall, Rocket, Rockets, Shuriken, SteelBall, Portal, NONE)
//
// A field of that type then reads as an integer or as a member name ("Bomb"; exact case)
// and is written as the name. Values not declared read as a mismatch (the default is
// kept). EnumName / EnumFromName give the same names to game code ("Shell_" + name).
// An enum nested in a class is declared the same way: PG_ENUM(UIColorScheme::PanelType, ...).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/FieldTraits.h"

namespace pigmenta {

/// The declared members of one enumeration, in declaration order.
class EnumInfo {
 public:
  struct Member {
    std::string_view name;
    int64_t value;
  };

  /// `names` is the stringised member list ("A, B, C"); `values` the members themselves.
  EnumInfo(std::string_view name, std::string_view names, std::vector<int64_t> values);

  std::string_view Name() const { return name_; }
  const std::vector<Member>& Members() const { return members_; }
  /// The first member with this value; empty when none is declared.
  std::string_view NameOf(int64_t value) const;
  std::optional<int64_t> ValueOf(std::string_view name) const;
  bool IsDeclared(int64_t value) const { return !NameOf(value).empty(); }

 private:
  std::string_view name_;
  std::vector<Member> members_;
};

namespace detail {
template <typename E>
std::vector<int64_t> EnumValues(std::initializer_list<E> values) {
  std::vector<int64_t> out;
  out.reserve(values.size());
  for (E value : values) out.push_back(static_cast<int64_t>(value));
  return out;
}
}  // namespace detail

/// True for enumerations declared with PG_ENUM.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { PgEnumInfo(static_cast<const E*>(nullptr)); };

template <NamedEnum E>
const EnumInfo& EnumInfoOf() {
  return PgEnumInfo(static_cast<const E*>(nullptr));
}

/// The member name of `value` ("Bomb"); empty for a value that is not declared.
template <NamedEnum E>
std::string_view EnumName(E value) {
  return EnumInfoOf<E>().NameOf(static_cast<int64_t>(value));
}

/// The member called `name` (exact case), if there is one.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  const std::optional<int64_t> value = EnumInfoOf<E>().ValueOf(name);
  if (!value) return std::nullopt;
  return static_cast<E>(*value);
}

template <NamedEnum E>
struct FieldTraits<E> {
  static bool Read(const Json& value, E& out, ReadContext& context) {
    const EnumInfo& info = EnumInfoOf<E>();
    if (value.is_string()) {
      if (const std::optional<int64_t> member = info.ValueOf(value.get_ref<const std::string&>())) {
        out = static_cast<E>(*member);
        return true;
      }
    } else if (value.is_number_integer() && info.IsDeclared(value.get<int64_t>())) {
      out = static_cast<E>(value.get<int64_t>());
      return true;
    }
    context.Mismatch("a member of " + std::string(info.Name()), value);
    return false;
  }
  static Json Write(E value, WriteContext&) {
    const std::string_view name = EnumName(value);
    if (name.empty()) return static_cast<int64_t>(value);
    return std::string(name);
  }
  static std::string Kind() { return "enum " + std::string(EnumInfoOf<E>().Name()); }
};

}  // namespace pigmenta

/// Declares the member names of enumeration `Type` (at the enum's namespace scope).
#define PG_ENUM(Type, ...)                                                                       \
  [[maybe_unused]] inline const ::pigmenta::EnumInfo& PgEnumInfo(const Type*) {                  \
    using enum Type;                                                                             \
    static const ::pigmenta::EnumInfo info(#Type, #__VA_ARGS__,                                  \
                                           ::pigmenta::detail::EnumValues<Type>({__VA_ARGS__})); \
    return info;                                                                                 \
  }
