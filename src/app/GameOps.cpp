/*
 * Provides a polled wait on the level flow. Each poll reads the step's argument and looks the
 * controller up afresh, so nothing carries over between polls and a controller that appears midway
 * is picked up.
 */
#include "app/GameOps.h"

#include <fmt/format.h>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StepArgs.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "game/flow/LevelCTR.h"

namespace pigmenta {
namespace {

StepResult OpWaitState(StepContext& context) {
  StepArgs args(context.step);
  const std::string wanted = args.String("state");
  if (!args.Ok()) return args.Error();
  // An unknown name fails on the first poll instead of running into the timeout.
  const auto state = EnumFromName<LevelCTR::State>(wanted);
  if (!state) return StepResult::Failed(fmt::format("\"{0}\" is not a level state (START, GAME, NEXT, RETRY)", wanted));
  const LevelCTR* controller = context.world.FindObjectOfType<LevelCTR>();
  // Tested before the clock, so a state reached on the very poll that passes the timeout still
  // counts as done.
  if (controller && controller->CurrentState() == *state) return StepResult::Done();
  if (context.Elapsed() >= context.Timeout()) {
    return StepResult::Failed(controller ? fmt::format("the level controller is in {0}, not {1}, after {2} s",
                                                       EnumName(controller->CurrentState()), wanted, context.Timeout())
                                         : fmt::format("no level controller after {0} s", context.Timeout()));
  }
  return StepResult::Waiting();
}

}  // namespace

void RegisterGameOps(ScriptRunner& script) { script.RegisterOp("wait_state", OpWaitState); }

}  // namespace pigmenta
