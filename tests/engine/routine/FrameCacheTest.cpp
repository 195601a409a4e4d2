#include "engine/routine/FrameCache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace pigmenta::detail {
namespace {

// Holds frames and frees them when the thread's locals are torn down. Made before the thread's
// cache exists, so it dies after it, as a world owned by a static dies after every thread local.
struct LateOwner {
  std::vector<std::pair<void*, std::size_t>> frames;
  ~LateOwner() {
    for (auto [frame, size] : frames) FreeFrame(frame, size);
  }
};

TEST(FrameCacheTest, FramesFreedAfterTheThreadCacheIsGoneGoToTheHeap) {
  std::thread worker([] {
    thread_local LateOwner owner;
    owner.frames.reserve(3);
    for (std::size_t size : {48u, 700u, 9000u}) owner.frames.emplace_back(AllocateFrame(size), size);
  });
  worker.join();  // the sanitizer build reports any write into the destroyed cache
  SUCCEED();
}

TEST(FrameCacheTest, AFreedFrameIsHandedOutAgainForTheSameClass) {
  void* first = AllocateFrame(100);
  FreeFrame(first, 100);
  void* again = AllocateFrame(120);  // same 64-byte class as 100
  EXPECT_EQ(first, again);
  FreeFrame(again, 120);
}

}  // namespace
}  // namespace pigmenta::detail
