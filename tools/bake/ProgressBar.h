#pragma once
// ProgressBar: a one-line bar on stderr, redrawn in place. Draws only when stderr is a
// terminal, so build logs stay clean.

#include <string>

namespace pigmenta::bake {

class ProgressBar {
 public:
  /// `label` is printed before the bar. `enabled` false draws nothing at all.
  ProgressBar(std::string label, bool enabled);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  /// Shows `done` of `total` steps (0 <= done <= total).
  void Update(int done, int total);
  /// Clears the line.
  void Finish();

 private:
  std::string label_;
  bool enabled_;
  bool drawn_ = false;
};

}  // namespace pigmenta::bake
