#pragma once
// ScriptRunner: plays an automation script — a JSON array of steps run in order, at most
// one step finished per frame — so end-to-end tests can drive the game as a person would.
//
// Each op ("wait", "click", "dump", ...) is a handler registered by the part of the program
// that can carry it out; the engine registers the ops it can serve itself and the game adds
// its own (a step whose op nobody registered fails, naming what is missing). A step that
// times out or fails ends the run with exit status 3 and an error line naming the step,
// unless the step says "optional": true, in which case it is skipped. Every op checks the
// types of its arguments (StepArgs): a wrong one fails the step with a line saying which.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/EngineSystem.h"

namespace pigmenta {

/// What a handler says after one frame of work on its step.
struct StepResult {
  enum class Kind { Done, Waiting, Failed } kind = Kind::Done;
  std::string message;  // why it failed

  static StepResult Done() { return {}; }
  static StepResult Waiting() { return {Kind::Waiting, {}}; }
  static StepResult Failed(std::string why) { return {Kind::Failed, std::move(why)}; }
};

/// The state a handler may keep across the frames of one step.
struct StepContext {
  const nlohmann::json& step;
  World& world;
  double startedAt;       // game time when the step began
  bool firstFrame;        // true on the step's first frame
  int& stage;             // a handler's own progress through its step; 0 when the step begins
  nlohmann::json& memory;  // what a handler keeps between the frames of its step; null at first
  double Elapsed() const;
  /// The step's "timeout" in seconds (default `fallback`).
  double Timeout(double fallback = 10.0) const;
};

class ScriptRunner final : public EngineSystem {
 public:
  using Handler = std::function<StepResult(StepContext&)>;
  static constexpr int kExitScriptFailed = 3;

  /// Registers (or replaces) the handler of an op.
  void RegisterOp(const std::string& op, Handler handler);
  bool HasOp(const std::string& op) const { return handlers_.contains(op); }
  /// Marks an op as known but not available in this build, with the reason given on use.
  void RegisterMissingOp(const std::string& op, std::string whatIsMissing);

  /// Loads a script from text; false (with an error line) when it is not an array of steps.
  bool Load(const std::string& text, const std::string& sourceName);
  /// Feeds one more step (a driver that decides as it goes, like the built-in player). A fed
  /// runner never finishes on its own: between steps it waits idle for the next one.
  void Feed(nlohmann::json step, const std::string& sourceName);
  /// True when no step is running.
  bool IsIdle() const { return current_ >= steps_.size(); }
  bool IsLoaded() const { return loaded_; }
  bool IsFinished() const { return finished_; }
  /// 0 when every step passed, kExitScriptFailed after a failure.
  int ExitStatus() const { return exitStatus_; }

  /// Runs the current step for one frame (called each frame, before the world's frame).
  void OnFrameBegin(World& world) override;

 private:
  /// Ends the run with the step's failure, or skips the step when it is optional and
  /// `mayBeSkipped`.
  void Fail(const std::string& why, bool mayBeSkipped = true);
  std::string StepName() const;

  std::map<std::string, Handler> handlers_;
  std::map<std::string, std::string> missing_;
  nlohmann::json steps_;
  std::string sourceName_;
  size_t current_ = 0;
  double stepStartedAt_ = 0.0;
  int stepStage_ = 0;
  nlohmann::json stepMemory_;
  bool stepBegun_ = false;
  bool loaded_ = false;
  bool fed_ = false;
  bool finished_ = false;
  int exitStatus_ = 0;
};

}  // namespace pigmenta
