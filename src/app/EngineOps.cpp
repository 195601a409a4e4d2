/*
 * Implements the basic script ops and registers them, with the click, shoot, drop and game ops, on
 * the host's script runner. Each op reads its arguments through StepArgs, checks Ok() before it
 * acts on them, and answers Done, Failed or Waiting. A waiting op is called again later and
 * decides afresh from the elapsed time and the world, so the ops here keep no state of their own.
 * Input ops go through InputSystem's injection, and a refused injection fails the step.
 */
#include "app/EngineOps.h"

#include "app/AppHost.h"
#include "app/ClickOp.h"
#include "app/DropImport.h"
#include "app/GameOps.h"
#include "app/ShootOp.h"
#include "app/TargetSelector.h"
#include "engine/automation/StepArgs.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {

// Waits for "seconds" of game time; without the argument the step is done at once.
StepResult OpWait(StepContext& context) {
  StepArgs args(context.step);
  const double seconds = args.Number("seconds", 0.0);
  if (!args.Ok()) return args.Error();
  // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less
  // than 1.0, and a wait of 1 s should still end there and not a frame later. This test comes
  // before the pause test, so a wait that has run its time succeeds even while paused.
  if (context.Elapsed() + 1e-9 >= seconds) return StepResult::Done();
  // Game time stands still while the app is in the background: the wait would never end.
  if (context.world.IsPaused()) return StepResult::Failed("the game is paused, so game time does not pass; \"resume\" first");
  return StepResult::Waiting();
}

// {"op":"wait_for","target":SELECTOR}: until the selected component is active (and, for
// "T.Field", the object it holds too); see TargetSelector.
StepResult OpWaitFor(StepContext& context) {
  StepArgs args(context.step);
  const std::string target = args.String("target");
  if (!args.Ok()) return args.Error();
  std::string why;
  const std::optional<TargetSelector> selector = TargetSelector::Parse(target, why);
  // A selector that cannot be parsed will not improve with time, so it fails at once, whereas an
  // object not found yet is waited for.
  if (!selector) return StepResult::Failed(why);
  const GameObject* object = selector->FindObject(context.world, why);
  if (object && object->ActiveInHierarchy()) return StepResult::Done();
  // Tested after the object, so a target that becomes active just as the time runs out still
  // counts.
  if (context.Elapsed() >= context.Timeout()) {
    return StepResult::Failed(fmt::format("no active {0} after {1} s", target, context.Timeout()));
  }
  return StepResult::Waiting();
}

// Moves the world's clock by "seconds", which has no default here.
StepResult OpAdvanceClock(StepContext& context) {
  StepArgs args(context.step);
  const double seconds = args.Number("seconds");
  if (!args.Ok()) return args.Error();
  // Local times are years 1 to 9999; beyond them the clock's seconds no longer name a date.
  const double first = static_cast<double>(LocalDateTime{1, 1, 1, 0, 0, 0}.ToSeconds());
  const double last = static_cast<double>(LocalDateTime{9999, 12, 31, 23, 59, 59}.ToSeconds());
  // The target time is checked before the clock is touched, so a refused step leaves it as it was.
  // The lower bound matters for negative seconds, and both bounds are themselves allowed.
  const double after = static_cast<double>(context.world.Clock().NowSeconds()) + seconds;
  if (after < first || after > last) {
    return StepResult::Failed(fmt::format("{0} s would move the clock beyond the years 1-9999", seconds));
  }
  context.world.Clock().Advance(seconds);
  return StepResult::Done();
}

// Names must match exactly, in lower case; anything else gives nullopt, which OpTouch turns into a
// failed step.
std::optional<TouchPhase> PhaseFromName(const std::string& name) {
  if (name == "down") return TouchPhase::Began;
  if (name == "move") return TouchPhase::Moved;
  if (name == "up") return TouchPhase::Ended;
  return std::nullopt;
}

// {"op":"touch","phase":"down|move|up","x":X,"y":Y,"finger":F}: x and y are viewport
// coordinates (0..1, origin bottom-left); finger 0 unless given.
StepResult OpTouch(InputSystem& input, StepContext& context) {
  StepArgs args(context.step);
  const std::string phaseName = args.String("phase");
  const double x = args.Number("x");
  const double y = args.Number("y");
  const int fingerId = args.Integer("finger", 0);
  // One check after all the reads covers every argument, so no touch is injected from a partly
  // valid step.
  if (!args.Ok()) return args.Error();
  const std::optional<TouchPhase> phase = PhaseFromName(phaseName);
  if (!phase) return StepResult::Failed("\"phase\" must be \"down\", \"move\" or \"up\"");
  const Vec2 viewport{static_cast<float>(x), static_cast<float>(y)};
  // The input system decides whether the phase fits what the finger is doing; a refusal ends the
  // step at once, without a retry.
  if (!input.InjectTouch(*phase, viewport, fingerId)) {
    return StepResult::Failed(fmt::format("finger {0} cannot go {1} now", fingerId, phaseName));
  }
  // Pixels are worked out for the log line only; the touch was injected in viewport coordinates.
  const Vec2 pixels = input.Metrics().ViewportToScreen(viewport);
  LogDebug("script: touch {0} finger {1} at viewport ({2}, {3}) = screen ({4}, {5}) px", phaseName, fingerId, x, y,
           pixels.x, pixels.y);
  return StepResult::Done();
}

// {"op":"key","key":"back"}
StepResult OpKey(InputSystem& input, StepContext& context) {
  StepArgs args(context.step);
  const std::string key = args.String("key");
  if (!args.Ok()) return args.Error();
  if (!input.InjectKey(key)) return StepResult::Failed(fmt::format("unknown key \"{0}\"", key));
  LogDebug("script: key {0} pressed", key);
  return StepResult::Done();
}

// Writes the state dump during the step itself, so unlike a screenshot a failed write is known
// here and fails this step.
StepResult OpDump(AppHost& host, StepContext& context) {
  StepArgs args(context.step);
  const std::string file = args.String("file");
  const std::vector<std::string> types = args.Strings("components");
  if (!args.Ok()) return args.Error();
  return host.Dump().Write(context.world, types, file) ? StepResult::Done()
                                                        : StepResult::Failed("the dump could not be written");
}

// The PNG is written after the frame is drawn; a write that fails there fails the run.
StepResult OpScreenshot(AppHost& host, StepContext& context) {
  StepArgs args(context.step);
  const std::string file = args.String("file");
  if (!args.Ok()) return args.Error();
  host.RequestScreenshot(file);
  return StepResult::Done();
}

// Steps without arguments still have their common keys checked by the runner.
StepResult Immediately(const std::function<void()>& action) {
  // The action has no way to report failure, so this suits only ops that cannot fail as a step.
  action();
  return StepResult::Done();
}

}  // namespace

// The handlers capture the host and its world by reference, so both must outlive any script step
// that runs them.
void RegisterEngineOps(AppHost& host) {
  ScriptRunner& script = host.Script();
  World& world = host.GetWorld();
  script.RegisterOp("wait", OpWait);
  script.RegisterOp("wait_for", OpWaitFor);
  script.RegisterOp("advance_clock", OpAdvanceClock);
  script.RegisterOp("pause", [&world](StepContext&) { return Immediately([&world] { world.SetPaused(true); }); });
  script.RegisterOp("resume", [&world](StepContext&) { return Immediately([&world] { world.SetPaused(false); }); });
  script.RegisterOp("dump", [&host](StepContext& context) { return OpDump(host, context); });
  script.RegisterOp("screenshot", [&host](StepContext& context) { return OpScreenshot(host, context); });
  script.RegisterOp("quit", [&host](StepContext&) { return Immediately([&host] { host.QuitAsPlayer(); }); });
  RegisterGameOps(script);
  RegisterDropOp(script);
  script.RegisterOp("click", [&host](StepContext& context) { return OpClick(host, context); });
  script.RegisterOp("touch", [&host](StepContext& context) { return OpTouch(host.Input(), context); });
  script.RegisterOp("key", [&host](StepContext& context) { return OpKey(host.Input(), context); });
  script.RegisterOp("shoot", [&host](StepContext& context) { return OpShoot(host, context); });
}

}  // namespace pigmenta
