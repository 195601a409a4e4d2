#include "app/EngineOps.h"

#include "app/AppHost.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

using nlohmann::json;

StepResult OpWait(StepContext& context) {
  const double seconds = context.step.value("seconds", 0.0);
  return context.Elapsed() + 1e-9 >= seconds ? StepResult::Done() : StepResult::Waiting();
}

StepResult OpWaitFor(StepContext& context) {
  const std::string target = context.step.value("target", "");
  if (target.empty()) return StepResult::Failed("no \"target\"");
  if (!context.world.FindComponentsByTypeName(target).empty()) return StepResult::Done();
  if (context.Elapsed() >= context.Timeout()) {
    return StepResult::Failed(fmt::format("no active {0} after {1} s", target, context.Timeout()));
  }
  return StepResult::Waiting();
}

StepResult OpAdvanceClock(StepContext& context) {
  const auto seconds = context.step.find("seconds");
  if (seconds == context.step.end() || !seconds->is_number()) return StepResult::Failed("no \"seconds\"");
  context.world.Clock().Advance(seconds->get<double>());
  return StepResult::Done();
}

std::string RequiredString(const json& step, const char* key) {
  const auto it = step.find(key);
  return it != step.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void RegisterEngineOps(AppHost& host) {
  ScriptRunner& script = host.Script();
  script.RegisterOp("wait", OpWait);
  script.RegisterOp("wait_for", OpWaitFor);
  script.RegisterOp("advance_clock", OpAdvanceClock);
  script.RegisterOp("pause", [](StepContext& context) {
    context.world.SetPaused(true);
    return StepResult::Done();
  });
  script.RegisterOp("resume", [](StepContext& context) {
    context.world.SetPaused(false);
    return StepResult::Done();
  });
  script.RegisterOp("dump", [&host](StepContext& context) {
    const std::string file = RequiredString(context.step, "file");
    if (file.empty()) return StepResult::Failed("no \"file\"");
    std::vector<std::string> types;
    if (const auto it = context.step.find("components"); it != context.step.end() && it->is_array()) {
      for (const auto& type : *it) {
        if (type.is_string()) types.push_back(type.get<std::string>());
      }
    }
    return host.Dump().Write(context.world, types, file) ? StepResult::Done()
                                                          : StepResult::Failed("the dump could not be written");
  });
  script.RegisterOp("screenshot", [&host](StepContext& context) {
    const std::string file = RequiredString(context.step, "file");
    if (file.empty()) return StepResult::Failed("no \"file\"");
    host.RequestScreenshot(file);
    return StepResult::Done();
  });
  script.RegisterOp("quit", [&host](StepContext&) {
    host.QuitAsPlayer();
    return StepResult::Done();
  });
  script.RegisterMissingOp("wait_state", "the level controller, which this build does not have yet");
  script.RegisterMissingOp("click", "the UI toolkit, which this build does not have yet");
  script.RegisterMissingOp("touch", "touch input, which this build does not have yet");
  script.RegisterMissingOp("shoot", "the catapult, which this build does not have yet");
  script.RegisterMissingOp("key", "key input, which this build does not have yet");
}

}  // namespace pigmenta
