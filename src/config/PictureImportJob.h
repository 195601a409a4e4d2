#pragma once
// PictureImportJob: BakePlayerPicture on a worker thread, so the game keeps drawing (and its
// progress bar moving) while a dropped picture is cut, which takes a second or two. The
// worker touches only the file and its own result; the caller polls from the frame loop and
// stores the result on the main thread. Destroying the job waits for the worker to finish.

#include <atomic>
#include <string>
#include <thread>

#include "config/PictureImport.h"

namespace pigmenta {

class PictureImportJob {
 public:
  /// Starts baking `path` as the level `uid` at once.
  PictureImportJob(std::string path, std::string uid);
  ~PictureImportJob();
  PictureImportJob(const PictureImportJob&) = delete;
  PictureImportJob& operator=(const PictureImportJob&) = delete;

  /// 0..1, rising while it works.
  float Progress() const { return progress_.load(std::memory_order_relaxed); }
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  /// The result, once IsDone (moved out: ask once).
  BakedPicture TakeResult();

 private:
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> done_{false};
  BakedPicture result_;
  std::thread worker_;
};

}  // namespace pigmenta
