/*
 * Collects outside events into a recording held in memory and writes it out once, at the end.
 * Events arrive through observers or direct calls, and all pass through one function that stamps
 * them with the run's position at that moment, so they stay in order of arrival.
 */
#include "app/replay/RunRecorder.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/time/WallClock.h"

namespace pigmenta {

RunRecorder::RunRecorder(std::string path, RunRecording start, Position position)
    : path_(std::move(path)), recording_(std::move(start)), position_(std::move(position)) {}

// The observers capture this object, so they must be detached before it goes. The input system and
// the clock therefore have to outlive an attached recorder.
RunRecorder::~RunRecorder() {
  if (input_) input_->SetQueuedObserver(nullptr);
  if (clock_) clock_->SetAdvanceObserver(nullptr);
}

void RunRecorder::Attach(InputSystem& input, WallClock& clock) {
  input_ = &input;
  clock_ = &clock;
  input.SetQueuedObserver([this](const InputEvent& event) { Input(event); });
  clock.SetAdvanceObserver([this](double seconds) { ClockAdvanced(seconds); });
}

// The reference points into a growing vector: fill in the event at once, because the next Add may
// move it.
RecordedEvent& RunRecorder::Add(RecordedEvent::Kind kind) {
  RecordedEvent& event = recording_.events.emplace_back();
  std::tie(event.frame, event.phase) = position_();
  event.kind = kind;
  return event;
}

void RunRecorder::Input(const InputEvent& event) { Add(RecordedEvent::Kind::Input).input = event; }

void RunRecorder::Paused(bool paused) { Add(paused ? RecordedEvent::Kind::Pause : RecordedEvent::Kind::Resume); }

void RunRecorder::Quit() { Add(RecordedEvent::Kind::Quit); }

void RunRecorder::ClockAdvanced(double seconds) { Add(RecordedEvent::Kind::AdvanceClock).seconds = seconds; }

void RunRecorder::NetworkAnswer(int64_t check, bool reachable) {
  RecordedEvent& event = Add(RecordedEvent::Kind::NetworkAnswer);
  event.check = check;
  event.reachable = reachable;
}

bool RunRecorder::Finish(int64_t frames, std::string stateHash, nlohmann::json stateParts) {
  // The end state is filled in before writing, since the file is made from the whole recording.
  recording_.frames = frames;
  recording_.endStateHash = std::move(stateHash);
  recording_.endStateParts = std::move(stateParts);
  if (!recording_.Write(path_)) return false;
  LogInfo("recorded {0} frames and {1} events to {2} (state hash {3})", frames, recording_.events.size(), path_,
          recording_.endStateHash);
  return true;
}

}  // namespace pigmenta
