#include "app/FrameStats.h"

#include <malloc.h>
#include <stddef.h>
#include <time.h>

#include "engine/core/Log.h"
#include "engine/render/GpuUploads.h"

namespace pigmenta {
namespace {

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

#if defined(__SANITIZE_ADDRESS__)
#define PIGMENTA_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIGMENTA_HEAP_FROM_ASAN 1
#endif
#endif

#ifdef PIGMENTA_HEAP_FROM_ASAN
// The sanitizer replaces malloc, so glibc's arenas stay empty: its own allocator knows the figure.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

}  // namespace

// Bytes handed out by malloc and still held: small blocks in its arenas plus the large ones
// it maps one by one.
double FrameStats::HeapMegabytes() {
#ifdef PIGMENTA_HEAP_FROM_ASAN
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#endif
}

bool FrameStats::Open(const std::string& path) {
  path_ = path;
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_ || std::fputs("frame,game_time_s,wall_ms,cpu_ms,draw_calls,bytes_uploaded,heap_mb\n", file_.get()) < 0) {
    LogError("frame statistics cannot be written to {0}", path);
    file_.reset();
    return false;
  }
  return true;
}

void FrameStats::BeginFrame() {
  wallStart_ = Seconds(CLOCK_MONOTONIC);
  cpuStart_ = Seconds(CLOCK_THREAD_CPUTIME_ID);
  uploadedStart_ = GpuBytesUploaded();
}

void FrameStats::EndFrame(uint64_t frame, double gameTime, int drawCalls) {
  if (!file_) return;
  const double wallMs = (Seconds(CLOCK_MONOTONIC) - wallStart_) * 1000.0;
  const double cpuMs = (Seconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart_) * 1000.0;
  const auto uploaded = static_cast<unsigned long long>(GpuBytesUploaded() - uploadedStart_);
  if (std::fprintf(file_.get(), "%llu,%.4f,%.3f,%.3f,%d,%llu,%.1f\n", static_cast<unsigned long long>(frame),
                   gameTime, wallMs, cpuMs, drawCalls, uploaded, HeapMegabytes()) < 0 ||
      std::fflush(file_.get()) != 0) {  // flushed per line, so a run that is killed keeps its figures
    LogError("frame statistics: writing {0} failed; no more lines are written", path_);
    file_.reset();
  }
}

}  // namespace pigmenta
