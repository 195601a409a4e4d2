#pragma once
// AppHost: one run of the game. It owns the World, the window and the automation, drives
// the frame loop, and decides when and with which exit status the run ends.
//
// Exit statuses: 0 a normal end; 3 an automation script step failed; 4 autoplay could not
// go on; 5 a screenshot, the end's dump or the recording could not be written; 6 a replay
// did not end in the recorded state; 1 the app could not start (no window, no GL, a data
// folder that cannot be used or that another running game holds, a recording that cannot
// be replayed).
//
// Recording and replay (`--record`, `--replay`): see app/replay/. The host tells the
// recorder where in the frame the run is, and runs a replay for exactly the recorded frames.

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "app/replay/RunRecorder.h"
#include "app/replay/RunReplayer.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Preferences.h"
#include "engine/window/Window.h"

namespace pigmenta {

class Connectivity;
class RenderSystem;
class UISystem;

class AppHost {
 public:
  static constexpr int kExitStartFailed = 1;
  static constexpr int kExitAutoplayStuck = 4;
  static constexpr int kExitOutputFailed = 5;
  static constexpr int kExitReplayDiverged = 6;
  /// Seconds of game time per headless frame unless --fixed-dt says otherwise.
  static constexpr double kHeadlessStep = 0.02;

  explicit AppHost(AppOptions options);
  ~AppHost();

  /// Opens the window and sets up every engine service; false when the app cannot start.
  bool Start();
  /// Runs frames until the run ends; returns the exit status.
  int Run();
  /// Runs one frame of the app (events, the world's frame, the window); false when the run
  /// ends with it. Run calls it in a loop; benchmarks and tools call it themselves.
  bool RunOneFrame();

  World& GetWorld() { return *world_; }
  Window& GetWindow() { return *window_; }
  ScriptRunner& Script() { return *script_; }
  InputSystem& Input() { return *input_; }
  UISystem& UI() { return *ui_; }
  StateDump& Dump() { return dump_; }
  const AppOptions& Options() const { return options_; }

  /// Writes a PNG of the current frame once it has been drawn.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  /// Ends the run after this frame with the given status (the quit hooks run).
  void RequestExit(int status);
  /// Quits as a player closing the game does: the app leaves the foreground (the save
  /// runs there), then the quit hooks run and the run ends after this frame.
  void QuitAsPlayer();
  /// The app goes to the background (true) or comes back, as a phone's would.
  void SetAppPaused(bool paused);

 private:
  void RegisterEngineOps();
  /// The game's materials and physics layer table, before the boot scene is built.
  void PrepareGameWorld(RenderSystem& render);
  /// The data folder is usable and this run alone uses it; false with an error line if not.
  bool ClaimDataFolder(AppFolders& folders);
  void OpenStorage(std::unique_ptr<AppFolders> folders);
  void OpenContent();
  void RegisterPlatformServices();
  double NextDeltaTime();
  void TakePendingScreenshot();
  void RecordFrameStats();
  // Recording and replay (AppHostRecording.cpp).
  bool PrepareReplayRun();
  bool CheckReplayScreen() const;
  void BeginRecording();
  void AttachRecording();
  std::unique_ptr<Connectivity> MakeConnectivity();
  /// The frame an outside event belongs to, and whether that frame has begun.
  std::pair<int64_t, RecordedEvent::Phase> RunPosition() const;
  /// The end's dump, the recording and the replay's verdict; returns the run's exit status.
  int FinishRun(int status);

  AppOptions options_;
  std::unique_ptr<RunRecorder> recorder_;
  RunRecording replayed_;     // the recording a replay plays (moved into its replayer)
  RunReplayer* replayer_ = nullptr;
  std::string replayDataDir_;  // the temporary data folder a replay made, removed at the end
  bool inWorldFrame_ = false;
  std::unique_ptr<FolderLock> dataLock_;  // held for the whole run, released last
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  ScriptRunner* script_ = nullptr;
  UISystem* ui_ = nullptr;
  InputSystem* input_ = nullptr;
  StateDump dump_;
  FrameStats frameStats_;
  std::string screenshotPath_;
  uint64_t lastTicks_ = 0;
  int exitStatus_ = 0;
  bool exitRequested_ = false;
  bool screenshotFailed_ = false;
};

}  // namespace pigmenta
