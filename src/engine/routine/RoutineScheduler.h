#pragma once
// RoutineScheduler: owns every started routine of one World and resumes each when its wait
// is over. The World calls the Resume* functions at fixed points of the frame (World.h).

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace pigmenta {

class Component;
struct GameTime;

struct RoutineTask {
  Routine root;                         // owns the whole chain of awaiting frames
  Routine::Handle leaf;                 // the innermost frame, the one to resume
  ObjectHandle owner;                   // the component the routine belongs to
  WaitKind wait = WaitKind::Frames;
  int64_t resumeFrame = 0;              // earliest frame (or fixed step) to resume in
  double resumeAt = 0.0;
  std::function<bool()> predicate;
  uint32_t generation = 1;
  bool live = false;
  bool running = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameTime& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` synchronously up to its first wait, then keeps it until it ends.
  RoutineHandle Start(const Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  int RunningCount() const { return liveCount_; }

  // Called by the World; each resumes the routines whose wait ended at that point.
  void ResumeAfterFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  /// Called by a suspending routine's awaiter (not for other callers).
  void Suspend(uint32_t task, Routine::Handle leaf, const Wait& wait);

 private:
  void ResumeWaiting(WaitKind kind, bool (*isOver)(const RoutineTask&, const GameTime&));
  void Resume(uint32_t index);
  void Finish(uint32_t index);
  RoutineTask* Find(RoutineHandle handle);
  const RoutineTask* Find(RoutineHandle handle) const;

  const GameTime& time_;
  std::vector<RoutineTask> tasks_{1};  // slot 0 unused: the empty handle
  std::vector<uint32_t> freeSlots_;
  std::vector<RoutineHandle> scratch_;
  int liveCount_ = 0;
};

}  // namespace pigmenta
