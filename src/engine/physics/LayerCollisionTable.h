#pragma once
// LayerCollisionTable: which physics layers meet, as a symmetric 32x32 table of bits.
// A fresh table lets every layer meet every other, as the project settings start out.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/physics/PhysicsLayers.h"

namespace pigmenta {

class LayerCollisionTable {
 public:
  LayerCollisionTable();

  /// Sets whether layers a and b meet (both directions). A layer outside 0..31 logs an
  /// error and changes nothing; returns false then.
  bool Set(int a, int b, bool collide);
  /// Whether layers a and b meet; false for a layer outside 0..31.
  bool Collides(int a, int b) const {
    return IsValid(a) && IsValid(b) && ((masks_[static_cast<size_t>(a)] >> b) & 1u) != 0;
  }
  /// Bit i is set when `layer` meets layer i; 0 for a layer outside 0..31.
  uint32_t Mask(int layer) const { return IsValid(layer) ? masks_[static_cast<size_t>(layer)] : 0u; }
  /// Every layer meets every layer again.
  void Reset();

  static bool IsValid(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }

 private:
  std::array<uint32_t, kPhysicsLayerCount> masks_{};
};

}  // namespace pigmenta
