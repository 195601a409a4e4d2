/*
 * Hands out the small finger numbers by linear search over a fixed array of owners, where the
 * array index is the slot and `used` alone decides whether an entry counts. A finger must be
 * looked up before it is acquired, and its slot goes back by index, not by finger.
 */
#include "engine/input/FingerSlots.h"

#include "engine/core/Log.h"

namespace pigmenta {

int FingerSlots::Acquire(int64_t device, int64_t finger, int preferred) {
  PG_ASSERT(Find(device, finger) < 0);
  int slot = -1;
  if (preferred >= 0 && preferred < kCount && !owners_[static_cast<size_t>(preferred)].used) {
    slot = preferred;
  } else {
    for (int i = 0; i < kCount; ++i) {
      if (!owners_[static_cast<size_t>(i)].used) {
        slot = i;
        break;
      }
    }
  }
  // Overwrites all of what an earlier owner left, since releasing clears only `used`.
  if (slot >= 0) owners_[static_cast<size_t>(slot)] = {device, finger, true};
  return slot;
}

int FingerSlots::Find(int64_t device, int64_t finger) const {
  for (int i = 0; i < kCount; ++i) {
    const Owner& owner = owners_[static_cast<size_t>(i)];
    if (owner.used && owner.device == device && owner.finger == finger) return i;
  }
  return -1;
}

void FingerSlots::Release(int slot) {
  if (slot >= 0 && slot < kCount) owners_[static_cast<size_t>(slot)].used = false;
}

void FingerSlots::ReleaseAll() {
  for (Owner& owner : owners_) owner.used = false;
}

int FingerSlots::UsedCount() const {
  int count = 0;
  for (const Owner& owner : owners_) count += owner.used ? 1 : 0;
  return count;
}

}  // namespace pigmenta
