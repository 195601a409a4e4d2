#include "app/ShootOp.h"

#include <fmt/format.h>

#include "app/AppHost.h"
#include "engine/automation/StepArgs.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/scene/World.h"
#include "game/flow/LevelCTR.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/ShootGesture.h"

namespace pigmenta {
namespace {

// Scripts shoot at whatever catapult is in play: the game scene's, or a sandbox's.
const Catapult* ActiveCatapult(World& world) { return world.FindObjectOfType<Catapult>(); }

// The gesture's points are fixed at the press and kept in the step's memory: a gesture is
// one movement of one hand, even when the catapult moves or goes away under it.
nlohmann::json Stored(const std::vector<Vec2>& points) {
  nlohmann::json out = nlohmann::json::array();
  for (const Vec2& p : points) out.push_back({p.x, p.y});
  return out;
}

Vec2 PointAt(const nlohmann::json& memory, int index) {
  const nlohmann::json& p = memory.at("points").at(static_cast<size_t>(index));
  return {p[0].get<float>(), p[1].get<float>()};
}

// Lifts finger 0 where the gesture last touched, then fails the step with `why`.
StepResult Abandon(InputSystem& input, const StepContext& context, const std::string& why) {
  const Vec2 last = PointAt(context.memory, context.stage - 1);
  input.InjectTouch(TouchPhase::Canceled, last, 0);
  LogDebug("script: shoot cancelled at viewport ({0}, {1}): {2}", last.x, last.y, why);
  return StepResult::Failed(why);
}

StepResult Press(AppHost& host, StepContext& context, float angle, float power) {
  std::vector<Vec2> points;
  std::string why;
  if (ShootGesture::ViewportPoints(ActiveCatapult(context.world), angle, power, points, why)) {
    const Vec2 screen = points.front() * host.UI().ScreenSize();
    if (const Graphic* covering = host.UI().Raycast(context.world, screen)) {
      why = fmt::format("{0} lies in front of the catapult", covering->GetGameObject().Path());
    }
  }
  // The catapult may still be appearing, a panel still going away.
  if (!why.empty()) return context.Elapsed() < context.Timeout() ? StepResult::Waiting() : StepResult::Failed(why);
  if (!host.Input().InjectTouch(TouchPhase::Began, points.front(), 0)) {
    return StepResult::Failed("the shot could not be injected (finger 0 is busy)");
  }
  LogDebug("script: shoot press finger 0 at viewport ({0}, {1})", points.front().x, points.front().y);
  // A launch shows as one more shot made; without a level controller (a sandbox) there is
  // nothing to count, and the release is taken as the launch.
  const LevelCTR* controller = context.world.FindObjectOfType<LevelCTR>();
  context.memory = {{"points", Stored(points)}, {"shots", controller ? controller->NumShotsMade : -1}};
  context.stage = 1;
  return StepResult::Waiting();
}

// After the release: done once the catapult has launched, which it does within a frame or two.
StepResult Launched(const StepContext& context) {
  constexpr double kLaunchGraceSeconds = 0.2;
  const int before = context.memory["shots"].get<int>();
  const LevelCTR* controller = context.world.FindObjectOfType<LevelCTR>();
  if (before < 0 || !controller || controller->NumShotsMade > before) return StepResult::Done();
  if (context.world.Time().gameTime - context.memory["releasedAt"].get<double>() < kLaunchGraceSeconds) {
    return StepResult::Waiting();
  }
  return StepResult::Failed("the release launched nothing (an aim the catapult does not take, or too weak a pull)");
}

}  // namespace

StepResult OpShoot(AppHost& host, StepContext& context) {
  StepArgs args(context.step);
  const double angle = args.Number("angle");
  const double power = args.Number("power");
  if (!args.Ok()) return args.Error();
  if (context.stage == 0) return Press(host, context, static_cast<float>(angle), static_cast<float>(power));

  InputSystem& input = host.Input();
  const int last = static_cast<int>(context.memory["points"].size()) - 1;
  if (context.stage > last) return Launched(context);
  // The press of the last frame has been routed by now: a touch the interface took never
  // reached the catapult.
  if (host.UI().TouchStartedOnUI(0)) return Abandon(input, context, "the interface took the touch, not the catapult");
  std::vector<Vec2> probe;
  std::string why;
  if (!ShootGesture::ViewportPoints(ActiveCatapult(context.world), static_cast<float>(angle),
                                    static_cast<float>(power), probe, why)) {
    return Abandon(input, context, why);
  }
  if (context.Elapsed() >= context.Timeout()) return Abandon(input, context, "the gesture timed out");

  const int stage = context.stage;
  const Vec2 point = PointAt(context.memory, stage);
  if (!input.InjectTouch(stage == last ? TouchPhase::Ended : TouchPhase::Moved, point, 0)) {
    return Abandon(input, context, "finger 0 was lifted by something else");
  }
  if (stage == last) {
    LogDebug("script: shoot release finger 0 at viewport ({0}, {1})", point.x, point.y);
    context.memory["releasedAt"] = context.world.Time().gameTime;
  }
  context.stage = stage + 1;
  return StepResult::Waiting();
}

}  // namespace pigmenta
