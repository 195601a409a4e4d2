#include "app/EngineOps.h"

#include "app/AppHost.h"
#include "app/GameOps.h"
#include "app/ShootOp.h"
#include "app/TargetSelector.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/ComponentFields.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {
namespace {

using nlohmann::json;

StepResult OpWait(StepContext& context) {
  const double seconds = context.step.value("seconds", 0.0);
  return context.Elapsed() + 1e-9 >= seconds ? StepResult::Done() : StepResult::Waiting();
}

// {"op":"wait_for","target":SELECTOR}: until the selected component is active (and, for
// "T.Field", the object it holds too).
StepResult OpWaitFor(StepContext& context) {
  const std::string target = context.step.value("target", "");
  if (target.empty()) return StepResult::Failed("no \"target\"");
  std::string why;
  const std::optional<TargetSelector> selector = TargetSelector::Parse(target, why);
  if (!selector) return StepResult::Failed(why);
  const GameObject* object = selector->FindObject(context.world, why);
  if (object && object->ActiveInHierarchy()) return StepResult::Done();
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

std::optional<double> Number(const json& step, const char* key) {
  const auto it = step.find(key);
  if (it == step.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<TouchPhase> PhaseFromName(const std::string& name) {
  if (name == "down") return TouchPhase::Began;
  if (name == "move") return TouchPhase::Moved;
  if (name == "up") return TouchPhase::Ended;
  return std::nullopt;
}

// {"op":"touch","phase":"down|move|up","x":X,"y":Y,"finger":F}: x and y are viewport
// coordinates (0..1, origin bottom-left); finger 0 unless given.
StepResult OpTouch(InputSystem& input, StepContext& context) {
  const std::string phaseName = RequiredString(context.step, "phase");
  const std::optional<TouchPhase> phase = PhaseFromName(phaseName);
  if (!phase) return StepResult::Failed("\"phase\" must be \"down\", \"move\" or \"up\"");
  const std::optional<double> x = Number(context.step, "x");
  const std::optional<double> y = Number(context.step, "y");
  if (!x || !y) return StepResult::Failed("no \"x\" and \"y\"");
  const auto finger = context.step.find("finger");
  if (finger != context.step.end() && !finger->is_number_integer()) return StepResult::Failed("\"finger\" is not a whole number");
  const int fingerId = finger != context.step.end() ? finger->get<int>() : 0;
  const Vec2 viewport{static_cast<float>(*x), static_cast<float>(*y)};
  if (!input.InjectTouch(*phase, viewport, fingerId)) {
    return StepResult::Failed(fmt::format("finger {0} cannot go {1} now", fingerId, phaseName));
  }
  const Vec2 pixels = input.Metrics().ViewportToScreen(viewport);
  LogDebug("script: touch {0} finger {1} at viewport ({2}, {3}) = screen ({4}, {5}) px", phaseName, fingerId, *x, *y,
           pixels.x, pixels.y);
  return StepResult::Done();
}

// {"op":"key","key":"back"}
StepResult OpKey(InputSystem& input, StepContext& context) {
  const std::string key = RequiredString(context.step, "key");
  if (key.empty()) return StepResult::Failed("no \"key\"");
  if (!input.InjectKey(key)) return StepResult::Failed(fmt::format("unknown key \"{0}\"", key));
  LogDebug("script: key {0} pressed", key);
  return StepResult::Done();
}

// The UI element a click step names (see TargetSelector: "T", "T[1]", "T[Field=value]", each
// optionally followed by ".Field" for the element that component's field holds).
RectTransform* FindClickTarget(World& world, const std::string& target, std::string& why) {
  const std::optional<TargetSelector> selector = TargetSelector::Parse(target, why);
  GameObject* object = selector ? selector->FindObject(world, why) : nullptr;
  if (!object) return nullptr;
  if (!object->ActiveInHierarchy()) {
    why = fmt::format("{0} is not active", object->Path());
    return nullptr;
  }
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) why = fmt::format("{0} is not a UI element", object->Path());
  return rect;
}

// A press on the first frame, the release on the next, at the element's centre, through the
// same input path as a finger.
StepResult OpClick(AppHost& host, StepContext& context) {
  const std::string target = RequiredString(context.step, "target");
  if (target.empty()) return StepResult::Failed("no \"target\"");
  std::string why;
  RectTransform* rect = FindClickTarget(context.world, target, why);
  if (!rect) {
    // Panels appear over a few frames: keep looking until the step's timeout.
    return context.Elapsed() >= context.Timeout(5.0) ? StepResult::Failed(why) : StepResult::Waiting();
  }
  const Vec3 centre = rect->WorldCenter();
  const Vec2 screen(static_cast<float>(host.GetWindow().ScreenWidth()), static_cast<float>(host.GetWindow().ScreenHeight()));
  const Vec2 viewport = Vec2(centre) / screen;
  const bool press = context.stage == 0;
  if (!host.Input().InjectTouch(press ? TouchPhase::Began : TouchPhase::Ended, viewport, 0)) {
    return StepResult::Failed("the click could not be injected (finger 0 is down)");
  }
  if (press) {
    context.stage = 1;
    return StepResult::Waiting();
  }
  return StepResult::Done();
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
  RegisterGameOps(script);
  script.RegisterOp("click", [&host](StepContext& context) { return OpClick(host, context); });
  script.RegisterOp("touch", [&host](StepContext& context) { return OpTouch(host.Input(), context); });
  script.RegisterOp("key", [&host](StepContext& context) { return OpKey(host.Input(), context); });
  script.RegisterOp("shoot", [&host](StepContext& context) { return OpShoot(host.Input(), context); });
}

}  // namespace pigmenta
