#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace pigmenta {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A child hands control straight back to the routine that awaited it.
  if (auto continuation = h.promise().continuation) return continuation;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  LogError("a routine ended by an exception; it is stopped");
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& child = handle_.promise();
  child.scheduler = awaiting.promise().scheduler;
  child.task = awaiting.promise().task;
  child.continuation = awaiting;
  return handle_;
}

bool Wait::await_suspend(Routine::Handle handle) const {
  auto& promise = handle.promise();
  PG_ASSERT(promise.scheduler != nullptr);  // a routine must be started, not resumed by hand
  if (!promise.scheduler) return false;
  if (!other.IsEmpty() && !promise.scheduler->IsRunning(other)) return false;
  promise.scheduler->Suspend(promise.task, handle, *this);
  return true;
}

}  // namespace pigmenta
