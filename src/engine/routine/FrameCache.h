#pragma once
// FrameCache: where routine frames live. A routine's coroutine frame is allocated when the
// routine is made and freed when it ends; effects and damage areas start one every time they
// come out of their pool, so freed frames are kept by size and handed out again instead of
// going back to the heap. Routines belong to the main thread; each thread keeps its own cache.

#include <cstddef>

namespace pigmenta::detail {

/// A block of at least `size` bytes for a coroutine frame.
void* AllocateFrame(std::size_t size);
/// Gives back a block from AllocateFrame of the same `size`.
void FreeFrame(void* frame, std::size_t size) noexcept;

}  // namespace pigmenta::detail
