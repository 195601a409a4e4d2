#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Blinker::Blink(float period) {      // a member function; arguments by value
//     while (true) {
//       Toggle();
//       co_await Seconds(period);              // game time
//     }
//   }
//   RoutineHandle h = StartRoutine(Blink(0.5f));
//
// Waits: NextFrame(), Frames(n), Seconds(t) (game time), SecondsRealtime(t), FixedStep()
// (after the next physics step's reports), EndOfFrame(), Until(predicate), and
// `co_await OtherRoutine(...)` which runs that routine to its end first. WaitFor(handle)
// waits until a routine started elsewhere ends. A routine lambda's captures die with the
// lambda, so write routines as member functions taking their arguments by value.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/routine/FrameCache.h"

namespace pigmenta {

class RoutineScheduler;

/// Names one started routine. Stopping a finished or stale handle does nothing.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsEmpty() const { return generation == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// The coroutine type of a routine. Lazily started: nothing runs until it is started by a
/// component (StartRoutine) or awaited by another routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;     // set when started or awaited
    uint32_t task = 0;                         // the started routine this frame belongs to
    std::coroutine_handle<> continuation;      // the routine awaiting this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from a cache of freed frames (see FrameCache.h).
    static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return IsDone(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { Frames, Seconds, SecondsRealtime, FixedStep, EndOfFrame, Until };

/// The awaitable behind every wait; build one with the functions below.
struct Wait {
  WaitKind kind = WaitKind::Frames;
  int frames = 0;
  double seconds = 0.0;
  std::function<bool()> predicate;
  RoutineHandle other;  // WaitFor: the routine to outlast

  bool await_ready() const noexcept { return false; }
  /// Returns false (go on at once) when a WaitFor's routine has already ended.
  bool await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

namespace detail {
inline Wait MakeWait(WaitKind kind, int frames = 0, double seconds = 0.0) {
  Wait wait;
  wait.kind = kind;
  wait.frames = frames;
  wait.seconds = seconds;
  return wait;
}
}  // namespace detail

inline Wait NextFrame() { return detail::MakeWait(WaitKind::Frames, 1); }
/// Waits `n` frame updates (n <= 0 behaves as 1).
inline Wait Frames(int n) { return detail::MakeWait(WaitKind::Frames, n < 1 ? 1 : n); }
/// Waits `seconds` of game time (paused while the app is in the background).
inline Wait Seconds(double seconds) { return detail::MakeWait(WaitKind::Seconds, 0, seconds); }
/// Waits `seconds` of real time.
inline Wait SecondsRealtime(double seconds) { return detail::MakeWait(WaitKind::SecondsRealtime, 0, seconds); }
/// Resumes after the next physics step, once that step's reports have been delivered.
inline Wait FixedStep() { return detail::MakeWait(WaitKind::FixedStep); }
/// Resumes after rendering, at the end of the current frame.
inline Wait EndOfFrame() { return detail::MakeWait(WaitKind::EndOfFrame); }
/// Resumes in the first frame update where the predicate holds (checked each frame).
inline Wait Until(std::function<bool()> predicate) {
  Wait wait = detail::MakeWait(WaitKind::Until);
  wait.predicate = std::move(predicate);
  return wait;
}
/// Resumes once the routine named by `handle` has ended (at once if it already has).
inline Wait WaitFor(RoutineHandle handle) {
  Wait wait = detail::MakeWait(WaitKind::Until);
  wait.other = handle;
  return wait;
}

}  // namespace pigmenta
