#include "app/ClickOp.h"

#include <fmt/format.h>

#include "app/AppHost.h"
#include "app/TargetSelector.h"
#include "engine/automation/StepArgs.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace pigmenta {
namespace {

constexpr double kClickTimeout = 5.0;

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

bool IsWithin(const GameObject& object, const GameObject& root) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    if (&t->GetGameObject() == &root) return true;
  }
  return false;
}

}  // namespace

std::string WhyClickCannotLand(World& world, UISystem& ui, RectTransform& rect) {
  GameObject& object = rect.GetGameObject();
  const Vec2 centre(rect.WorldCenter());
  Graphic* hit = ui.Raycast(world, centre);
  if (!hit) return fmt::format("{0} takes no touches", object.Path());
  Component* wanted = FindPointerHandler(object, false);
  Component* reached = FindPointerHandler(hit->GetGameObject(), false);
  // An element without a handler of its own is reached when the touch lands inside it.
  const bool lands = wanted ? reached == wanted : IsWithin(hit->GetGameObject(), object);
  if (!lands) return fmt::format("{0} is covered by {1}", object.Path(), hit->GetGameObject().Path());
  if (const auto* button = dynamic_cast<const Button*>(wanted); button && !button->IsInteractable()) {
    return fmt::format("{0} does not react yet", object.Path());
  }
  return {};
}

StepResult OpClick(AppHost& host, StepContext& context) {
  StepArgs args(context.step);
  const std::string target = args.String("target");
  if (!args.Ok()) return args.Error();
  const bool press = context.stage == 0;
  if (press) {
    std::string why;
    RectTransform* rect = FindClickTarget(context.world, target, why);
    if (rect) why = WhyClickCannotLand(context.world, host.UI(), *rect);
    if (!why.empty()) {
      // Panels appear over a few frames: keep looking until the step's timeout.
      return context.Elapsed() >= context.Timeout(kClickTimeout) ? StepResult::Failed(why) : StepResult::Waiting();
    }
    const Vec2 viewport = Vec2(rect->WorldCenter()) / host.UI().ScreenSize();
    if (!host.Input().InjectTouch(TouchPhase::Began, viewport, 0)) {
      return StepResult::Failed("the click could not be injected (finger 0 is down)");
    }
    context.stage = 1;
    context.memory = {viewport.x, viewport.y};
    return StepResult::Waiting();
  }
  // The release comes where the press was, whatever moved meanwhile: a finger lifts in place.
  const Vec2 at{context.memory[0].get<float>(), context.memory[1].get<float>()};
  if (!host.Input().InjectTouch(TouchPhase::Ended, at, 0)) return StepResult::Failed("the click could not be released");
  return StepResult::Done();
}

}  // namespace pigmenta
