#include "engine/core/Object.h"

#include <vector>

namespace pigmenta {
namespace {

struct Slot {
  uint32_t generation = 1;
  bool alive = false;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays dead: the empty handle
  std::vector<uint32_t> freeSlots;
  uint32_t liveCount = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The table as the registry holds it, for IsAlive: every checked reference is read through
// it (several per piece a blast breaks), and a plain global costs no guard of a static.
const Slot* liveSlots = nullptr;
uint32_t liveSlotCount = 0;

}  // namespace

Object::Object() {
  Registry& registry = TheRegistry();
  uint32_t index;
  if (!registry.freeSlots.empty()) {
    index = registry.freeSlots.back();
    registry.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(registry.slots.size());
    registry.slots.emplace_back();
    liveSlots = registry.slots.data();
    liveSlotCount = static_cast<uint32_t>(registry.slots.size());
  }
  Slot& slot = registry.slots[index];
  slot.alive = true;
  ++registry.liveCount;
  handle_ = {index, slot.generation};
}

Object::~Object() {
  Registry& registry = TheRegistry();
  Slot& slot = registry.slots[handle_.index];
  slot.alive = false;
  ++slot.generation;  // every handle given out so far now reads as stale
  registry.freeSlots.push_back(handle_.index);
  --registry.liveCount;
}

namespace ObjectRegistry {

bool IsAlive(ObjectHandle handle) {
  if (handle.index == 0 || handle.index >= liveSlotCount) return false;
  const Slot& slot = liveSlots[handle.index];
  return slot.alive && slot.generation == handle.generation;
}

uint32_t LiveCount() { return TheRegistry().liveCount; }

}  // namespace ObjectRegistry
}  // namespace pigmenta
