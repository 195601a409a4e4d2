/*
 * Adds each reported size to a thread-local counter, so no locking is needed.
 */
#include "engine/render/GpuUploads.h"

namespace pigmenta {
namespace {
thread_local uint64_t tUploaded = 0;
}  // namespace

void CountGpuUpload(size_t bytes) { tUploaded += bytes; }
uint64_t GpuBytesUploaded() { return tUploaded; }

}  // namespace pigmenta
