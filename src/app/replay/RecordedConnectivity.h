#pragma once
// The network check is the one answer from outside that arrives when it likes. A recorded
// run keeps each answer with its frame (RecordingConnectivity); a replay gives the same
// answers at the same frames without asking anyone (ReplayConnectivity). Checks are counted
// in the order the game asks them, which a replay repeats.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/replay/RunRecording.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

class RunRecorder;

class RecordingConnectivity final : public Connectivity {
 public:
  RecordingConnectivity(std::unique_ptr<Connectivity> inner, RunRecorder& recorder)
      : inner_(std::move(inner)), recorder_(recorder) {}
  void SetCheckAddress(const std::string& url) override { inner_->SetCheckAddress(url); }
  void Check(std::function<void(bool reachable)> answer) override;
  void Poll() override { inner_->Poll(); }

 private:
  std::unique_ptr<Connectivity> inner_;
  RunRecorder& recorder_;
  int64_t checks_ = 0;
};

class ReplayConnectivity final : public Connectivity {
 public:
  /// `answers`: the recording's network answers in order; `frame` gives the frame about to run.
  ReplayConnectivity(std::vector<RecordedEvent> answers, std::function<int64_t()> frame)
      : answers_(std::move(answers)), frame_(std::move(frame)) {}
  void Check(std::function<void(bool reachable)> answer) override { pending_[checks_++] = std::move(answer); }
  /// Gives every recorded answer of this frame to its check.
  void Poll() override;

 private:
  std::vector<RecordedEvent> answers_;
  std::function<int64_t()> frame_;
  std::map<int64_t, std::function<void(bool)>> pending_;
  int64_t checks_ = 0;
  size_t next_ = 0;
};

}  // namespace pigmenta
