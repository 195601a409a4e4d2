#pragma once
// RunRecorder: keeps what comes from outside a run as it happens (`--record FILE`) and writes
// the recording when the run ends. The host tells it which frame and phase the run is in;
// the input system and the wall clock report to it by themselves once it is attached.

#include <functional>
#include <string>
#include <utility>

#include "app/replay/RunRecording.h"

namespace pigmenta {

class InputSystem;
class WallClock;

class RunRecorder {
 public:
  /// Where the run is: the frame an event belongs to and whether that frame has begun.
  using Position = std::function<std::pair<int64_t, RecordedEvent::Phase>()>;

  RunRecorder(std::string path, RunRecording start, Position position);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  /// Observes every input event queued and every move of the clock until destroyed.
  void Attach(InputSystem& input, WallClock& clock);

  void Input(const InputEvent& event);
  void Paused(bool paused);
  void Quit();
  void ClockAdvanced(double seconds);
  void NetworkAnswer(int64_t check, bool reachable);

  /// Writes the recording of a run that lasted `frames` frames and ended in `stateHash`
  /// (with its parts); false with an error line when the file cannot be written.
  bool Finish(int64_t frames, std::string stateHash, nlohmann::json stateParts);

  /// The recording so far; its start may still be completed before the first frame.
  RunRecording& Recording() { return recording_; }

 private:
  RecordedEvent& Add(RecordedEvent::Kind kind);

  std::string path_;
  RunRecording recording_;
  Position position_;
  InputSystem* input_ = nullptr;
  WallClock* clock_ = nullptr;
};

}  // namespace pigmenta
