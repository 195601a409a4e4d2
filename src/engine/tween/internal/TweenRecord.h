#pragma once
// TweenRecord: one tween or sequence as the tween system keeps it, and the timeline that
// moves it. Internal to the tween library: game code holds Tween and Sequence handles.
//
// Timeline. A tween waits `delay` seconds, then plays `loops` passes of one pass length
// each (a leaf's duration, or a sequence's length); -1 loops never ends. Positions are
// seconds since the tween began, delay included. A pass boundary belongs to the pass that
// ends there, so a restart loop shows its end value before jumping back.
//
// Sequences hold children at start times within one pass. Moving a sequence forward
// visits, in time order, every callback time and every child's end that it crosses, so
// callbacks and child completions fire once each, in order, however long the frame.
// At a given time children are set in start order (the later start wins); rewinding goes
// in reverse order (the earliest start value wins). Callbacks fire when the sequence
// passes their time, in either direction of a yoyo, once per pass; a callback at a turning
// point fires once per turn. A nested sequence that its parent plays backward sets its
// children but fires no callbacks.
//
// User callbacks may kill anything, this tween included: every step checks Dead() after
// calling out, and records are only freed by the system between updates.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/internal/TweenDriver.h"
#include "engine/tween/TweenTypes.h"

namespace pigmenta {

class TweenRecord;

/// One entry of a sequence: a child tween, or a callback when `child` is null.
struct SequenceItem {
  double at = 0.0;  // seconds into one pass of the sequence
  TweenRecord* child = nullptr;
  std::function<void()> callback;
  bool fired = false;  // in the current pass
};

class TweenRecord {
 public:
  /// Passes a single move visits at most; whole passes beyond are skipped (a tiny endless
  /// sequence under a long frame).
  static constexpr int64_t kMaxPassesPerMove = 100;
  /// Positions this close to a start, pass boundary or end count as on it: durations come
  /// in as floats (0.4f is 0.4000000060) while frames add up doubles (0.1 * 4 = 0.4).
  static constexpr double kTimeEpsilon = 1e-6;

  // Life, managed by the system.
  uint32_t slot = 0;  // its index in the system's table, for handles
  uint32_t generation = 1;
  bool live = false;
  bool killed = false;    // never moves again; freed at the end of the update
  bool silenced = false;  // a sequence child whose target died: it writes nothing more
  bool claimed = false;   // has replaced the older tweens on its properties
  uint64_t serial = 0;    // creation order
  int64_t createdFrame = 0;
  TweenRecord* parent = nullptr;  // the sequence holding it
  Ref<Object> target;
  Ref<GameObject> owner;  // the object whose life and activity the tween follows
  TweenProperty property;

  // Timing.
  float delay = 0.0f;
  float duration = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool captured = false;   // the start value is known
  bool started = false;    // the delay is over
  bool completed = false;  // at the end (children come back from it when rewound)
  double position = 0.0;

  // What it plays.
  std::unique_ptr<TweenDriver> driver;  // leaves
  bool isSequence = false;
  std::vector<SequenceItem> items;      // sequences, sorted by `at`, insertion order kept
  double sequenceLength = 0.0;
  double lastInsertAt = 0.0;

  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  /// Back to a free slot's state (slot kept); the generation moves on so old handles read
  /// as stale.
  void Reset();

  /// Seconds of one pass.
  double PassLength() const { return isSequence ? sequenceLength : static_cast<double>(duration); }
  bool IsEndless() const { return loops < 0 && PassLength() > 0.0; }
  /// Seconds from the beginning to the end, delay included; infinite when endless.
  double Span() const;
  /// Killed, or inside a killed sequence.
  bool Dead() const;
  /// Its owner object exists and is active, and its target exists.
  bool TargetAlive() const;

  /// Moves to `newPosition` seconds since the beginning (delay included), writing values
  /// and firing callbacks on the way.
  void GoTo(double newPosition);
  /// Runs to the end (of the current pass when endless) and fires the completion once.
  void CompleteNow();

 private:
  std::pair<int64_t, double> PassAt(double local) const;
  double Snap(double newPosition) const;
  bool Forward(int64_t pass) const { return loopType == LoopType::Restart || pass % 2 == 0; }
  void Begin();
  void RenderBeforeStart();
  void RenderLeaf(double local);
  void MoveSequence(double from, double to);
  void BeginPass(int64_t pass);
  void PlaySpan(double from, double to, bool forward);
  void RenderItems(double at, bool forward, bool fireCallbacks);
  void Fire(std::function<void()>& callback);
};

}  // namespace pigmenta
