/*
 * Steps a JSON script forward one frame at a time. Load or Feed fills steps_, and OnFrameBegin
 * then hands the step at current_ to the handler registered for its op, which answers Done,
 * Waiting or Failed. Done moves current_ on, Waiting leaves it for the next frame, and Fail either
 * skips the step or ends the run with the failure status. Ops have to be registered before their
 * step comes up, since the lookup happens as the step runs.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/automation/StepArgs.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {

double StepContext::Elapsed() const { return world.Time().gameTime - startedAt; }

double StepContext::Timeout(double fallback) const {
  const auto it = step.find("timeout");
  // The runner has checked the key before the op runs: here it is a number or absent.
  return it != step.end() && it->is_number() ? it->get<double>() : fallback;
}

void ScriptRunner::RegisterOp(const std::string& op, Handler handler) {
  missing_.erase(op);
  handlers_[op] = std::move(handler);
}

// An op that already has a handler is left alone, and RegisterOp erases the missing entry, so the
// two calls may come in either order and the handler wins.
void ScriptRunner::RegisterMissingOp(const std::string& op, std::string whatIsMissing) {
  if (!handlers_.contains(op)) missing_[op] = std::move(whatIsMissing);
}

bool ScriptRunner::Load(const std::string& text, const std::string& sourceName) {
  sourceName_ = sourceName;
  std::string failure;
  // A failed read becomes a discarded value, so one test below covers both bad JSON and JSON that
  // is not an array.
  nlohmann::json parsed =
      ReadJson(text, JsonLimits::Document(), failure).value_or(nlohmann::json::value_t::discarded);
  if (parsed.is_discarded() || !parsed.is_array()) {
    LogError("script {0} is not a JSON array of steps{1}", sourceName, failure.empty() ? "" : " (" + failure + ")");
    finished_ = true;
    exitStatus_ = kExitScriptFailed;
    return false;
  }
  // OnFrameBegin reads "op" as a string without testing it, so each step is checked before the
  // script is accepted.
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (!parsed[i].is_object() || !parsed[i].contains("op") || !parsed[i]["op"].is_string()) {
      LogError("script {0}: step {1} has no \"op\"", sourceName, i + 1);
      finished_ = true;
      exitStatus_ = kExitScriptFailed;
      return false;
    }
  }
  steps_ = std::move(parsed);
  loaded_ = true;
  // An empty array is a valid script that is finished at once, without a failure.
  finished_ = steps_.empty();
  return true;
}

std::string ScriptRunner::StepName() const {
  return fmt::format("step {0} ({1})", current_ + 1,
                     steps_[current_].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void ScriptRunner::Fail(const std::string& why, bool mayBeSkipped) {
  const nlohmann::json& step = steps_[current_];
  const auto optional = step.find("optional");
  if (mayBeSkipped && optional != step.end() && optional->is_boolean() && optional->get<bool>()) {
    // Log before current_ moves, because StepName reads the step at current_.
    LogWarning("script {0}: optional {1} skipped: {2}", sourceName_, StepName(), why);
    ++current_;
    stepBegun_ = false;
    finished_ = !fed_ && current_ >= steps_.size();
    return;
  }
  LogError("script {0}: {1} failed: {2}", sourceName_, StepName(), why);
  finished_ = true;
  exitStatus_ = kExitScriptFailed;
}

void ScriptRunner::Feed(nlohmann::json step, const std::string& sourceName) {
  sourceName_ = sourceName;
  if (!steps_.is_array()) steps_ = nlohmann::json::array();
  // Fed steps are appended and played ones stay in the array, so current_ and the step numbers in
  // log lines keep counting up.
  steps_.push_back(std::move(step));
  fed_ = true;
  loaded_ = true;
  // A script that ran to its end may be followed by fed steps; one that failed stays failed.
  if (exitStatus_ == 0) finished_ = false;
}

void ScriptRunner::OnFrameBegin(World& world) {
  if (!loaded_ || finished_ || IsIdle()) return;
  const nlohmann::json& step = steps_[current_];
  const std::string op = step["op"].get<std::string>();
  const bool firstFrame = !stepBegun_;
  // Per-step state is reset here, when the step first runs, so nothing a previous handler left in
  // the stage or memory reaches this one.
  if (firstFrame) {
    stepBegun_ = true;
    stepStartedAt_ = world.Time().gameTime;
    stepStage_ = 0;
    stepMemory_ = nullptr;
  }
  // A malformed step is the script's own mistake: it fails even when marked optional.
  if (const auto problem = CommonStepKeysProblem(step)) {
    Fail(*problem, false);
    return;
  }
  const auto handler = handlers_.find(op);
  if (handler == handlers_.end()) {
    const auto missing = missing_.find(op);
    Fail(missing != missing_.end() ? fmt::format("\"{0}\" needs {1}", op, missing->second)
                                   : fmt::format("unknown op \"{0}\"", op));
    return;
  }
  // The context refers to the runner's own step, stage and memory. Changes to the last two last
  // until the next frame, but the context itself is good for this call alone.
  StepContext context{step, world, stepStartedAt_, firstFrame, stepStage_, stepMemory_};
  const StepResult result = handler->second(context);
  switch (result.kind) {
    case StepResult::Kind::Done:
      // The next step waits for the next frame: two steps that are each done at once still take
      // two frames.
      ++current_;
      stepBegun_ = false;
      finished_ = !fed_ && current_ >= steps_.size();
      break;
    case StepResult::Kind::Waiting:
      break;
    case StepResult::Kind::Failed:
      Fail(result.message);
      break;
  }
}

}  // namespace pigmenta
