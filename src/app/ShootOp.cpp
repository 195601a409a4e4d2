#include "app/ShootOp.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "level/catapult/ShootGesture.h"

namespace pigmenta {

StepResult OpShoot(InputSystem& input, StepContext& context) {
  const auto angle = context.step.find("angle");
  const auto power = context.step.find("power");
  if (angle == context.step.end() || !angle->is_number() || power == context.step.end() || !power->is_number()) {
    return StepResult::Failed("no \"angle\" and \"power\"");
  }
  std::vector<Vec2> points;
  std::string why;
  if (!ShootGesture::ViewportPoints(context.world, angle->get<float>(), power->get<float>(), points, why)) {
    // Before the press the catapult may still be appearing; once pressed, the gesture must go on.
    if (context.stage == 0 && context.Elapsed() < context.Timeout()) return StepResult::Waiting();
    return StepResult::Failed(why);
  }
  const int last = static_cast<int>(points.size()) - 1;
  const int stage = context.stage;
  const TouchPhase phase = stage == 0 ? TouchPhase::Began : stage == last ? TouchPhase::Ended : TouchPhase::Moved;
  if (!input.InjectTouch(phase, points[stage], 0)) {
    return StepResult::Failed("the shot could not be injected (finger 0 is busy)");
  }
  if (stage == 0 || stage == last) {
    LogDebug("script: shoot {0} finger 0 at viewport ({1}, {2})", stage == 0 ? "press" : "release", points[stage].x,
             points[stage].y);
  }
  if (stage == last) return StepResult::Done();
  context.stage = stage + 1;
  return StepResult::Waiting();
}

}  // namespace pigmenta
