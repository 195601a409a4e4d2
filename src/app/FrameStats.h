#pragma once
// FrameStats: `--frame-stats FILE` writes one CSV line per frame, so start-up hitches and the
// cost of play can be read frame by frame:
//   frame,game_time_s,wall_ms,cpu_ms,draw_calls,bytes_uploaded,heap_mb
// wall_ms is the whole frame (events, update, render, present); cpu_ms the main thread's own
// CPU time in it (what a slower phone would feel, free of other processes' load);
// bytes_uploaded what went to the GL driver as buffers and textures; heap_mb the heap in use
// at the frame's end, as malloc counts it (the game's own memory with the GL driver's CPU
// side, without code, stacks or the GPU's copies; bench/game-heap tells the two apart).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace pigmenta {

class FrameStats {
 public:
  /// Creates (or truncates) `path` and writes the header; false, with an error line, when
  /// the file cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  /// The frame starts now.
  void BeginFrame();
  /// Writes the line of the frame begun last. A write that fails is reported once, and the
  /// statistics stop there; the game goes on.
  void EndFrame(uint64_t frame, double gameTime, int drawCalls);

  /// The heap in use now, in MiB, as the heap_mb column counts it.
  static double HeapMegabytes();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::string path_;
  double wallStart_ = 0.0;
  double cpuStart_ = 0.0;
  uint64_t uploadedStart_ = 0;
};

}  // namespace pigmenta
