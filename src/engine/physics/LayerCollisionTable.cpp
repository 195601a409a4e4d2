/*
 * Keeps the layer table symmetric: each write changes bit b of row a and bit a of row b, so a
 * lookup reads one row.
 */
#include "engine/physics/LayerCollisionTable.h"

#include "engine/core/Log.h"

namespace pigmenta {

LayerCollisionTable::LayerCollisionTable() { Reset(); }

void LayerCollisionTable::Reset() { masks_.fill(~0u); }

bool LayerCollisionTable::Set(int a, int b, bool collide) {
  // Checked before the shifts, which are undefined for negative counts.
  if (!IsValid(a) || !IsValid(b)) {
    LogError("Layer collision {0} x {1}: a layer is outside 0..{2}", a, b, kPhysicsLayerCount - 1);
    return false;
  }
  const auto ua = static_cast<size_t>(a);
  const auto ub = static_cast<size_t>(b);
  if (collide) {
    masks_[ua] |= 1u << b;
    masks_[ub] |= 1u << a;
  } else {
    masks_[ua] &= ~(1u << b);
    masks_[ub] &= ~(1u << a);
  }
  return true;
}

}  // namespace pigmenta
