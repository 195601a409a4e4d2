/*
 * Keeps started routines in reusable slots and resumes each when its wait is over. Start runs the
 * body to its first wait, Suspend records that wait, and a later pass of ResumeWaiting picks the
 * due tasks and continues them through Resume, which calls Finish once the root is done or a stop
 * was requested. A handle pairs a slot index with a generation, so one naming an ended routine no
 * longer matches its slot. Resumed code may start or stop routines, so task references are not
 * used across a resume.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/GameTime.h"

namespace pigmenta {

RoutineScheduler::~RoutineScheduler() {
  for (auto& task : tasks_) task.root = Routine();
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
  if (!routine.IsValid() || routine.IsDone()) return {};
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(tasks_.size());
    tasks_.emplace_back();
  }
  RoutineTask& task = tasks_[index];
  task.root = std::move(routine);
  task.owner = owner.Handle();
  task.live = true;
  task.stopRequested = false;
  task.predicate = nullptr;
  ++liveCount_;

  Routine::Handle root = task.root.Release();
  task.root = Routine(root);
  root.promise().scheduler = this;
  root.promise().task = index;
  task.leaf = root;
  // Taken before Resume because a body that ends without waiting is finished in there, which
  // raises the generation; the caller then holds a stale handle for which IsRunning is false.
  const RoutineHandle handle{index, task.generation};
  Resume(index);  // runs synchronously up to the first wait
  return handle;
}

void RoutineScheduler::Suspend(uint32_t index, Routine::Handle leaf, const Wait& wait) {
  RoutineTask& task = tasks_[index];
  task.leaf = leaf;
  task.wait = wait.kind;
  task.predicate = nullptr;
  switch (wait.kind) {
    case WaitKind::Frames:
      // Frames(3) awaited in frame 10 is due in frame 13.
      task.resumeFrame = time_.frameCount + wait.frames;
      break;
    case WaitKind::Seconds:
      // Even Seconds(0) waits for the next frame. Without this bound, a routine resumed by the
      // Frames pass could be resumed again by the Seconds pass of the same ResumeFrame call.
      task.resumeFrame = time_.frameCount + 1;
      task.resumeAt = time_.gameTime + wait.seconds;
      break;
    case WaitKind::SecondsRealtime:
      task.resumeFrame = time_.frameCount + 1;
      task.resumeAt = time_.realTime + wait.seconds;
      break;
    case WaitKind::FixedStep:
      task.resumeFrame = time_.fixedStepCount + 1;
      break;
    case WaitKind::EndOfFrame:
      task.resumeFrame = time_.frameCount;
      break;
    case WaitKind::Until:
      task.resumeFrame = time_.frameCount;
      if (!wait.other.IsEmpty()) {
        task.predicate = [this, other = wait.other] { return !IsRunning(other); };
      } else {
        task.predicate = wait.predicate;
      }
      break;
  }
}

void RoutineScheduler::Resume(uint32_t index) {
  tasks_[index].running = true;
  Routine::Handle leaf = tasks_[index].leaf;
  leaf.resume();
  // The body may have started routines (tasks_ may have grown): index again.
  RoutineTask& task = tasks_[index];
  task.running = false;
  if (task.stopRequested || task.root.IsDone()) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  RoutineTask& task = tasks_[index];
  if (!task.live) return;
  task.live = false;
  ++task.generation;
  task.predicate = nullptr;
  task.leaf = {};
  Routine finished = std::move(task.root);  // destroys the frames after the slot is clean
  // The slot is free before `finished` leaves scope, so a destructor in the frames that starts a
  // routine may already reuse it.
  freeSlots_.push_back(index);
  --liveCount_;
}

RoutineTask* RoutineScheduler::Find(RoutineHandle handle) {
  if (handle.index == 0 || handle.index >= tasks_.size()) return nullptr;
  RoutineTask& task = tasks_[handle.index];
  return task.live && task.generation == handle.generation ? &task : nullptr;
}

const RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
  return const_cast<RoutineScheduler*>(this)->Find(handle);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineTask* task = Find(handle);
  if (!task) return;
  // A coroutine frame may only be destroyed while suspended, so a routine stopping itself is left
  // for Resume to finish once the body suspends or ends. Until then IsRunning still reports it.
  if (task->running) {
    task->stopRequested = true;  // it finishes the current step and never resumes
    return;
  }
  Finish(handle.index);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  if (liveCount_ == 0) return;
  const ObjectHandle ownerHandle = owner.Handle();
  for (uint32_t i = 1; i < tasks_.size(); ++i) {
    if (tasks_[i].live && tasks_[i].owner == ownerHandle) Stop({i, tasks_[i].generation});
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != nullptr; }

void RoutineScheduler::ResumeWaiting(WaitKind kind, bool (*isOver)(const RoutineTask&, const GameTime&)) {
  if (liveCount_ == 0) return;
  // Snapshot first: routines that wait again during this pass wait for the next one.
  scratch_.clear();
  for (uint32_t i = 1; i < tasks_.size(); ++i) {
    const RoutineTask& task = tasks_[i];
    if (task.live && !task.running && task.wait == kind && isOver(task, time_)) {
      scratch_.push_back({i, task.generation});
    }
  }
  for (size_t n = 0; n < scratch_.size(); ++n) {
    const RoutineHandle handle = scratch_[n];
    RoutineTask* task = Find(handle);
    // Routines resumed earlier in this pass may have stopped this one, and its slot may even hold
    // a new routine by now; the generation check in Find catches both.
    if (!task || task->running || task->wait != kind) continue;
    if (kind == WaitKind::Until) {
      auto predicate = task->predicate;  // the predicate may stop this very routine
      if (predicate && !predicate()) continue;
      if (!Find(handle)) continue;
    }
    Resume(handle.index);
  }
}

void RoutineScheduler::ResumeAfterFixedStep() {
  ResumeWaiting(WaitKind::FixedStep, [](const RoutineTask& t, const GameTime& time) {
    return time.fixedStepCount >= t.resumeFrame;
  });
}

// Until comes last and ignores resumeFrame, so a routine resumed by an earlier pass that then
// awaits Until has its predicate tested within this same call.
void RoutineScheduler::ResumeFrame() {
  ResumeWaiting(WaitKind::Frames, [](const RoutineTask& t, const GameTime& time) {
    return time.frameCount >= t.resumeFrame;
  });
  ResumeWaiting(WaitKind::Seconds, [](const RoutineTask& t, const GameTime& time) {
    return time.frameCount >= t.resumeFrame && time.gameTime >= t.resumeAt;
  });
  ResumeWaiting(WaitKind::SecondsRealtime, [](const RoutineTask& t, const GameTime& time) {
    return time.frameCount >= t.resumeFrame && time.realTime >= t.resumeAt;
  });
  ResumeWaiting(WaitKind::Until, [](const RoutineTask&, const GameTime&) { return true; });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWaiting(WaitKind::EndOfFrame, [](const RoutineTask& t, const GameTime& time) {
    return time.frameCount >= t.resumeFrame;
  });
}

}  // namespace pigmenta
