#pragma once
// RunReplayer: plays a recorded run's outside events back at their frames (`--replay FILE`).
// It is the first system of the world, so what a script did at the start of a frame it does
// at the same point; what the window delivered before a frame began the host asks for with
// BeforeFrame. The host runs exactly as many frames as the recording lasted.
//
// PrepareReplay turns a recording into the run's options (seed, clock, time step, language,
// window, stand-ins; always headless) and fills a data folder with the player's state as the
// recorded run found it: a new temporary folder, or an empty one named by --data-dir, never a
// folder holding progress.

#include <functional>
#include <string>

#include "app/AppOptions.h"
#include "app/replay/RunRecording.h"
#include "engine/scene/EngineSystem.h"

namespace pigmenta {

class InputSystem;

class RunReplayer final : public EngineSystem {
 public:
  /// `quit` quits as the player closing the game does; `paused` moves the app to the
  /// background or back.
  RunReplayer(RunRecording recording, InputSystem& input, std::function<void()> quit,
              std::function<void(bool)> paused);

  /// Applies what arrived before the next frame (call right before World::Frame).
  void BeforeFrame(World& world);
  void OnFrameBegin(World& world) override;
  /// The run has lasted as long as the recorded one.
  bool IsFinished(const World& world) const;
  const RunRecording& Recording() const { return recording_; }

 private:
  void ApplyUntil(World& world, int64_t frame, RecordedEvent::Phase phase);

  RunRecording recording_;
  InputSystem& input_;
  std::function<void()> quit_;
  std::function<void(bool)> paused_;
  size_t next_ = 0;
};

/// Reads `options.replay`, refuses a recording of another build, and sets up the run as
/// described above. False, with the reason in `why`, when the replay cannot run.
/// `temporaryDataDir` names a folder made for the replay, for the caller to remove.
bool PrepareReplay(AppOptions& options, RunRecording& recording, std::string& temporaryDataDir, std::string& why);

}  // namespace pigmenta
