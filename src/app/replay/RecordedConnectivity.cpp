/*
 * Pairs network answers with checks by number, both while recording and while replaying.
 */
#include "app/replay/RecordedConnectivity.h"

#include "app/replay/RunRecorder.h"
#include "engine/core/Log.h"

namespace pigmenta {

void RecordingConnectivity::Check(std::function<void(bool reachable)> answer) {
  // Numbered when asked, not when answered, so answers that arrive out of order keep their own
  // check's number.
  const int64_t check = checks_++;
  inner_->Check([this, check, answer = std::move(answer)](bool reachable) {
    recorder_.NetworkAnswer(check, reachable);
    if (answer) answer(reachable);
  });
}

void ReplayConnectivity::Poll() {
  const int64_t frame = frame_();
  while (next_ < answers_.size() && answers_[next_].frame <= frame) {
    const RecordedEvent& recorded = answers_[next_++];
    const auto it = pending_.find(recorded.check);
    if (it == pending_.end()) {
      // The game did not ask what the recorded run asked: it has already gone another way.
      LogWarning("replay: the recording answers network check {0}, which this run has not asked", recorded.check);
      continue;
    }
    // Taken out of the map before the call, so a callback that asks or polls again cannot be given
    // this answer twice.
    std::function<void(bool)> answer = std::move(it->second);
    pending_.erase(it);
    if (answer) answer(recorded.reachable);
  }
}

}  // namespace pigmenta
