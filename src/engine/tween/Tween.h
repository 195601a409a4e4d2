#pragma once
// Tween and Sequence: handles to a running tween or sequence, with chained settings:
//
//   TweenScale(entry, Vec3(1.0f), 0.4f).SetEase(Ease::OutBack).SetDelay(0.3f).OnComplete([this] { Appeared(); });
//
//   Sequence seq = CreateSequence(hand);
//   seq.Append(TweenScale(hand, Vec3(0.8f, 0.8f, 1.0f), 0.3f))
//      .Append(TweenMoveY(hand, y0 - 3.0f, 1.0f))
//      .SetLoops(-1);
//
//   co_await TweenFloat(...);   // in a routine: resumes once the tween has ended
//
// A handle is a small value: copy and keep it freely. Once its tween has finished or been
// killed every call does nothing and IsActive() is false; an empty handle (a tween that
// could not be made) behaves the same. A handle must not outlive its World.
// Settings of timing (delay, loops, relative, From) belong before the tween starts; the
// ease and callbacks may change at any time.

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace pigmenta {

class TweenSystem;

/// What Tween and Sequence share: queries, ending, awaiting.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem* system, TweenId id) : system_(system), id_(id) {}

  /// True from creation until it finishes or is killed (or its sequence is).
  bool IsActive() const;
  /// Ends it without its completion callback; with `complete`, jumps to its end first and
  /// runs the callbacks on the way and the completion (the end of the current pass when
  /// endless). A tween inside a sequence ends only with its sequence.
  void Kill(bool complete = false) const;
  /// Seconds of one pass, or of the whole tween with delay and loops (infinite when
  /// endless); 0 once ended.
  double Duration(bool includeLoops = true) const;

  /// A routine wait that resumes once this tween has ended, finished or killed (it never
  /// resumes for an endless tween nobody kills).
  Wait WaitForCompletion() const;
  /// `co_await tween;` in a routine: the same as WaitForCompletion.
  Wait operator co_await() const { return WaitForCompletion(); }

  TweenId Id() const { return id_; }
  TweenSystem* System() const { return system_; }
  bool IsEmpty() const { return system_ == nullptr || id_.IsEmpty(); }
  bool operator==(const TweenHandle& other) const { return system_ == other.system_ && id_ == other.id_; }

 protected:
  void ApplyEase(Ease ease) const;
  void ApplyDelay(float seconds) const;
  void ApplyLoops(int loops, LoopType type) const;
  void ApplyRelative(bool relative) const;
  void ApplyFrom() const;
  void ApplyOnComplete(std::function<void()> callback) const;
  void ApplyOnUpdate(std::function<void()> callback) const;

  TweenSystem* system_ = nullptr;
  TweenId id_;
};

/// The chained settings, returning the handle's own type.
template <typename Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  /// The easing curve (out-quad unless set).
  Self& SetEase(Ease ease) {
    ApplyEase(ease);
    return Me();
  }
  /// Seconds of game time before it starts; negative counts as 0.
  Self& SetDelay(float seconds) {
    ApplyDelay(seconds);
    return Me();
  }
  /// Plays `loops` passes (-1: endless, 0 counts as 1), each restarting or going back and forth.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    ApplyLoops(loops, type);
    return Me();
  }
  /// The end value is an offset from the start value (read when the tween starts).
  Self& SetRelative(bool relative = true) {
    ApplyRelative(relative);
    return Me();
  }
  /// Plays from the given value to the current one: the given value is written now.
  /// Call SetRelative first if the given value is an offset.
  Self& From() {
    ApplyFrom();
    return Me();
  }
  /// Runs once when it reaches its end (each pass's end inside a looping sequence); never
  /// when killed without completing or when its target dies.
  Self& OnComplete(std::function<void()> callback) {
    ApplyOnComplete(std::move(callback));
    return Me();
  }
  /// Runs after every step that wrote its values.
  Self& OnUpdate(std::function<void()> callback) {
    ApplyOnUpdate(std::move(callback));
    return Me();
  }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

/// A running tween.
class Tween final : public TweenSettings<Tween> {
 public:
  using TweenSettings<Tween>::TweenSettings;
};

/// A running sequence: children placed at times within one pass, played as one tween.
/// Build it in the frame it is created, from tweens made that frame; it cannot change once
/// it plays. Its children's targets follow the usual rules, and the sequence itself follows
/// the target it was created for.
class Sequence final : public TweenSettings<Sequence> {
 public:
  using TweenSettings<Sequence>::TweenSettings;

  /// Adds a tween (or sequence) at the current end.
  Sequence& Append(const TweenHandle& tween);
  /// Adds a tween at the start time of the last thing added.
  Sequence& Join(const TweenHandle& tween);
  /// Adds a tween at `at` seconds into the sequence.
  Sequence& Insert(float at, const TweenHandle& tween);
  /// Waits `seconds` after everything so far.
  Sequence& AppendInterval(float seconds);
  /// Waits `seconds` before everything so far.
  Sequence& PrependInterval(float seconds);
  /// Calls `callback` at the current end.
  Sequence& AppendCallback(std::function<void()> callback);
  /// Calls `callback` at `at` seconds into the sequence.
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  bool SameSystem(const TweenHandle& tween) const;
};

}  // namespace pigmenta
