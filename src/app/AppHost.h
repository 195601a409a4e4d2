#pragma once
// AppHost: one run of the game. It owns the World, the window and the automation, drives
// the frame loop, and decides when and with which exit status the run ends.
//
// Exit statuses: 0 a normal end; 3 an automation script step failed; 4 autoplay could not
// go on; 5 a screenshot could not be written; 1 the app could not start (no window, no GL, a
// data folder that cannot be used or that another running game holds).

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Preferences.h"
#include "engine/window/Window.h"

namespace pigmenta {

class RenderSystem;
class UISystem;

class AppHost {
 public:
  static constexpr int kExitStartFailed = 1;
  static constexpr int kExitAutoplayStuck = 4;
  static constexpr int kExitScreenshotFailed = 5;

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

  AppOptions options_;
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
