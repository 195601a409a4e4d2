#include "engine/routine/FrameCache.h"

#include <array>
#include <new>
#include <vector>

namespace pigmenta::detail {
namespace {

// Frames are sorted into classes of 64 bytes up to 4 KiB; larger ones go to the heap as they are.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;
// A class keeps at most this many free frames, so a burst of routines cannot pin memory forever.
constexpr std::size_t kKeptPerClass = 256;

// Set when the thread's cache has been destroyed. Thread locals die before statics, so a world
// owned by a static (a benchmark's fixture) ends its routines after the cache is gone; those
// frames go straight to the heap. Trivially destructible, so it stays readable until the end.
thread_local bool tCacheGone = false;

struct Cache {
  std::array<std::vector<void*>, kClasses> free;
  ~Cache() {
    for (auto& list : free) {
      for (void* frame : list) ::operator delete(frame);
    }
    tCacheGone = true;
  }
};

// nullptr once the cache is gone.
Cache* ThreadCache() {
  if (tCacheGone) return nullptr;
  thread_local Cache cache;
  return &cache;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* AllocateFrame(std::size_t size) {
  const std::size_t cls = ClassOf(size);
  if (cls == 0 || cls > kClasses) return ::operator new(size);
  Cache* cache = ThreadCache();
  if (!cache) return ::operator new(cls * kClassBytes);
  std::vector<void*>& list = cache->free[cls - 1];
  if (!list.empty()) {
    void* frame = list.back();
    list.pop_back();
    return frame;
  }
  return ::operator new(cls * kClassBytes);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
  const std::size_t cls = ClassOf(size);
  Cache* cache = cls == 0 || cls > kClasses ? nullptr : ThreadCache();
  if (!cache) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& list = cache->free[cls - 1];
  if (list.size() >= kKeptPerClass) {
    ::operator delete(frame);
    return;
  }
  try {
    list.push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

}  // namespace pigmenta::detail
