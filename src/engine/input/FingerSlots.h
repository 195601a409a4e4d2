#pragma once
// FingerSlots: gives each finger on the screen a small stable number. Platforms name
// fingers with arbitrary 64-bit ids (per touch device); the game indexes arrays by finger,
// so each finger takes the lowest free slot 0..9 when it lands and keeps it until it is
// released. An eleventh finger gets no slot and is ignored.

#include <array>
#include <cstdint>

namespace pigmenta {

class FingerSlots {
 public:
  static constexpr int kCount = 10;

  /// Takes a slot for the finger: `preferred` when it is free, otherwise the lowest free
  /// one. Returns -1 when all are taken. The finger must not hold a slot already.
  int Acquire(int64_t device, int64_t finger, int preferred = -1);
  /// The slot the finger holds, or -1.
  int Find(int64_t device, int64_t finger) const;
  /// Frees a slot; freeing a free or out-of-range slot does nothing.
  void Release(int slot);
  void ReleaseAll();
  int UsedCount() const;

 private:
  struct Owner {
    int64_t device = 0;
    int64_t finger = 0;
    bool used = false;
  };
  std::array<Owner, kCount> owners_{};
};

}  // namespace pigmenta
