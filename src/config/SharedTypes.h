#pragma once
// The small value records shared by the settings, the player profile and the level
// definitions. Each is reflected beside its declaration, so settings files, templates and
// the profile all read them through the one reflection path (enums as their integer or
// their member name).

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/reflect/Reflect.h"

namespace pigmenta {

/// A shell identifier and a count ("Shell_Bomb", 3); a shell queue is a list of them.
struct StrInt {
  std::string S;
  int32_t I = 0;
  bool operator==(const StrInt&) const = default;
};
PG_REFLECT(StrInt, PG_FIELD(S), PG_FIELD(I))

/// Two integers: an amount and its bound, a progress and its goal, or a range.
struct IntInt {
  int32_t I1 = 0;
  int32_t I2 = 0;
  bool operator==(const IntInt&) const = default;
  /// "[I1-I2]"
  std::string ToString() const;
};
PG_REFLECT(IntInt, PG_FIELD(I1), PG_FIELD(I2))

struct StrPair {
  std::string S1;
  std::string S2;
};
PG_REFLECT(StrPair, PG_FIELD(S1), PG_FIELD(S2))

/// A panel background's gradient.
struct UIBackMaterialParams {
  std::string ColorTop;
  std::string ColorBottom;
  bool IsRadial = false;
};
PG_REFLECT(UIBackMaterialParams, PG_FIELD(ColorTop), PG_FIELD(ColorBottom), PG_FIELD(IsRadial))

/// The two wallet resources. The member name is also the resource icon's sprite name.
enum class ResType : int32_t { GEMS = 0, HEALTH = 1 };
PG_ENUM(ResType, GEMS, HEALTH)

const char* ToString(ResType type);

/// A wallet entry: a type and an amount with its upper bound. Invariant after every
/// operation: 0 <= I1 <= I2.
struct Resource {
  static constexpr int32_t kUnbounded = std::numeric_limits<int32_t>::max();

  ResType Type = ResType::GEMS;
  std::optional<IntInt> Amount;  // none until something is added

  Resource() = default;
  /// A resource holding `amount` with the unbounded upper bound.
  Resource(ResType type, int32_t amount);

  /// Adds `num` (may be negative), creating the amount with the unbounded bound if needed.
  void Add(int32_t num);
  /// Takes `num` away; false (and no change) when there is not that much.
  bool Remove(int32_t num);
  bool Has(int32_t num) const { return Amount && Amount->I1 >= num; }
  void ClampRess();
  /// The amount, 0 when there is none.
  int32_t Value() const { return Amount ? Amount->I1 : 0; }
};
PG_REFLECT(Resource, PG_FIELD(Type), PG_FIELD(Amount))

}  // namespace pigmenta
