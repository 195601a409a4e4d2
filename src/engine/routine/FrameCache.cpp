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

struct Cache {
  std::array<std::vector<void*>, kClasses> free;
  ~Cache() {
    for (auto& list : free) {
      for (void* frame : list) ::operator delete(frame);
    }
  }
};

Cache& ThreadCache() {
  thread_local Cache cache;
  return cache;
}

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* AllocateFrame(std::size_t size) {
  const std::size_t cls = ClassOf(size);
  if (cls == 0 || cls > kClasses) return ::operator new(size);
  std::vector<void*>& list = ThreadCache().free[cls - 1];
  if (!list.empty()) {
    void* frame = list.back();
    list.pop_back();
    return frame;
  }
  return ::operator new(cls * kClassBytes);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
  const std::size_t cls = ClassOf(size);
  if (cls == 0 || cls > kClasses) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& list = ThreadCache().free[cls - 1];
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
