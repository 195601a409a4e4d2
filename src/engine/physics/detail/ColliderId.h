#pragma once
// ColliderId: one collider's stay in the world, as its slot and the generation it had when
// it was enabled. A collider gets a new generation each time it is enabled, so an overlap
// remembered from before it was switched off never hides a new enter.

#include <cstdint>

namespace pigmenta::detail {

using ColliderId = uint64_t;

inline constexpr uint32_t kNone = ~0u;

inline ColliderId MakeColliderId(uint32_t slot, uint32_t generation) {
  return (static_cast<uint64_t>(generation) << 32) | slot;
}
inline uint32_t SlotOf(ColliderId id) { return static_cast<uint32_t>(id); }

}  // namespace pigmenta::detail
