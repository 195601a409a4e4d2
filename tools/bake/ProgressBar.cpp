/*
 * Draws the bar by returning to the line's start and printing over it; drawn_ records whether
 * there is anything to erase.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pigmenta::bake {

ProgressBar::ProgressBar(std::string label, bool enabled)
    : label_(std::move(label)), enabled_(enabled && isatty(STDERR_FILENO) != 0) {}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Update(int done, int total) {
  if (!enabled_ || total <= 0) return;
  constexpr int kWidth = 30;
  // Integer division rounds down: 45 of 60 gives 22 '=' and 8 spaces.
  const int filled = std::clamp(done * kWidth / total, 0, kWidth);
  std::fprintf(stderr, "\r%s [%.*s%*s] %3d%%", label_.c_str(), filled, "==============================",
               kWidth - filled, "", std::clamp(done * 100 / total, 0, 100));
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressBar::Finish() {
  // Makes a second call harmless, so the destructor won't erase a line printed after an explicit
  // Finish.
  if (!drawn_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace pigmenta::bake
