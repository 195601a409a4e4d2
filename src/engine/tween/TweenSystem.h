#pragma once
// TweenSystem: owns and advances every tween of one World. Add one at set-up:
//
//   world.AddSystem(std::make_unique<TweenSystem>(world));
//
// Game code creates tweens through the flat API in Tweens.h and holds Tween and Sequence
// handles; the calls below are what those use.
//
// Rules:
//  - Tweens advance once a frame after Update and the frame's routines, on game time
//    (still while the app is paused). A tween created during a frame first moves in the
//    next one, so its elapsed time is the game time since it was made.
//  - A tween belongs to its target (a GameObject for transform tweens, or a component).
//    It dies silently, without completing, when its owner object is deactivated (at
//    once), returned to its pool or destroyed, or when its target component is destroyed.
//    A sequence follows its own target the same way; a child of a sequence whose target
//    dies goes quiet while the rest plays on.
//  - A new tween or sequence on the same target and property replaces the running ones
//    (killed, without completion). Replacement happens at the start of the next tween
//    update, so a sequence can be built from fresh tweens in any order first.
//  - Killing never runs the completion callback unless asked to complete.
//  - A sequence is built in the frame it is created; it cannot change once it plays.
// Killed and finished tweens are freed at the end of the tween update.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/EngineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace pigmenta {

class World;
class TweenDriver;
class TweenRecord;

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The World's tween system; nullptr, with an error line, when none was added.
  static TweenSystem* Of(World& world);

  void OnAfterRoutines(World& world) override;
  void OnObjectDeactivated(GameObject& object) override;
  void OnObjectDeleting(GameObject& object) override;

  // Creation. `target` is what the tween belongs to, `owner` the object whose life it
  // follows (the target itself, or the target component's object).
  TweenId CreateTween(Object& target, GameObject& owner, TweenProperty property,
                      std::unique_ptr<TweenDriver> driver, float duration);
  TweenId CreateSequence(Object& target, GameObject& owner);

  // Queries.
  /// True from creation until the tween finishes or is killed (or its sequence is).
  bool IsActive(TweenId id) const;
  /// True while some running tween or sequence writes to `target` or belongs to it.
  bool IsTweening(ObjectHandle target, ObjectHandle owner) const;
  /// Running tweens and sequences (a sequence counts once, with its children).
  int ActiveCount() const;
  /// Seconds of one pass, or of the whole tween with delay and loops (infinite when
  /// endless); 0 for an ended tween.
  double Duration(TweenId id, bool includeLoops) const;

  // Settings; a tween in a sequence keeps the timing it had when added.
  void SetEase(TweenId id, Ease ease);
  void SetDelay(TweenId id, float seconds);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetRelative(TweenId id, bool relative);
  void MakeFrom(TweenId id);
  void SetOnComplete(TweenId id, std::function<void()> callback);
  void SetOnUpdate(TweenId id, std::function<void()> callback);

  // Ending.
  /// Kills a tween or sequence; with `complete` it first jumps to its end (the end of the
  /// current pass when endless), running the callbacks on the way and its completion.
  void Kill(TweenId id, bool complete);
  /// Kills every tween and sequence that belongs to or writes `target`; returns how many.
  int KillTweensOf(ObjectHandle target, ObjectHandle owner, bool complete);

  // Sequences (times in seconds into one pass of the sequence).
  void Insert(TweenId sequence, double at, TweenId child);
  void Append(TweenId sequence, TweenId child);
  void Join(TweenId sequence, TweenId child);
  void InsertCallback(TweenId sequence, double at, std::function<void()> callback);
  void AppendCallback(TweenId sequence, std::function<void()> callback);
  void AppendInterval(TweenId sequence, double seconds);
  void PrependInterval(TweenId sequence, double seconds);

  /// Advances every tween by `seconds` of game time in frame `frame` (OnAfterRoutines does
  /// this each frame).
  void Advance(double seconds, int64_t frame);

 private:
  TweenRecord* Find(TweenId id) const;
  TweenRecord* FindSettable(TweenId id, const char* what) const;
  TweenRecord* FindBuildable(TweenId sequence) const;
  TweenRecord& Allocate(Object& target, GameObject& owner);
  void MarkKilled(TweenRecord& root);
  void Claim(TweenRecord& root);
  void EndTweensOn(ObjectHandle object);
  void Index(TweenRecord& root);
  void Unindex(TweenRecord& root);
  void Free(TweenRecord& record);
  void Flush();

  World& world_;
  std::vector<std::unique_ptr<TweenRecord>> slots_;  // slot 0 stays unused: the empty id
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> roots_;  // top-level tweens and sequences, in creation order
  // Owner object slot -> the roots with a tween following that object.
  std::unordered_map<uint32_t, std::vector<uint32_t>> byOwner_;
  uint64_t nextSerial_ = 1;
  bool flushNeeded_ = false;
};

}  // namespace pigmenta
