/*
 * Forwards a component's requests to its object and World: enabling goes to the World's change
 * handler, and routines go to its scheduler with this component as owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

World& Component::GetWorld() const { return gameObject_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  gameObject_->GetWorld().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!enabledActive_) {
    // As in the engines the game was written for: an inactive component cannot run routines.
    LogError("{0} cannot start a routine while it is inactive", gameObject_->Name());
    // The routine passed in is destroyed on return, with none of its body run.
    return {};
  }
  ranRoutines_ = true;
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAllOf(*this); }

namespace {
// Both parameters are by value, so they live in the coroutine frame and outlast the call to
// Invoke. The action runs in a later frame even for zero seconds.
Routine InvokeAfter(std::function<void()> action, float seconds) {
  co_await Seconds(seconds);
  action();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> action, float seconds) {
  return StartRoutine(InvokeAfter(std::move(action), seconds));
}

}  // namespace pigmenta
