#pragma once
// GpuUploads: the bytes handed to the GL driver (buffer and texture uploads) on this thread,
// as a running total for frame statistics. A GL context is current on one thread, so the
// count is kept per thread; it is a statistic only and nothing in the game reads it back.

#include <cstddef>
#include <cstdint>

namespace pigmenta {

/// Adds `bytes` to this thread's total.
void CountGpuUpload(size_t bytes);
/// Every byte counted on this thread so far; a frame's share is the difference of two reads.
uint64_t GpuBytesUploaded();

}  // namespace pigmenta
