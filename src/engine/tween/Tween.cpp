/*
 * Forwards handle calls to the TweenSystem by id, so a handle holds no tween state of its own.
 * Each call first checks the system pointer, which makes an empty handle a no-op; whether the id
 * still names a live tween is left to the system. The Sequence builders return the same object for
 * chaining, and those that take a tween pass it through SameSystem first.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace pigmenta {

bool TweenHandle::IsActive() const { return system_ && system_->IsActive(id_); }

void TweenHandle::Kill(bool complete) const {
  if (system_) system_->Kill(id_, complete);
}

double TweenHandle::Duration(bool includeLoops) const { return system_ ? system_->Duration(id_, includeLoops) : 0.0; }

Wait TweenHandle::WaitForCompletion() const {
  // The predicate holds copies of the pointer and id, not this handle, so the handle may go away
  // while the routine waits. Without a system it is true at the first check.
  TweenSystem* system = system_;
  const TweenId id = id_;
  return Until([system, id] { return !system || !system->IsActive(id); });
}

void TweenHandle::ApplyEase(Ease ease) const {
  if (system_) system_->SetEase(id_, ease);
}
void TweenHandle::ApplyDelay(float seconds) const {
  if (system_) system_->SetDelay(id_, seconds);
}
void TweenHandle::ApplyLoops(int loops, LoopType type) const {
  if (system_) system_->SetLoops(id_, loops, type);
}
void TweenHandle::ApplyRelative(bool relative) const {
  if (system_) system_->SetRelative(id_, relative);
}
void TweenHandle::ApplyFrom() const {
  if (system_) system_->MakeFrom(id_);
}
void TweenHandle::ApplyOnComplete(std::function<void()> callback) const {
  if (system_) system_->SetOnComplete(id_, std::move(callback));
}
void TweenHandle::ApplyOnUpdate(std::function<void()> callback) const {
  if (system_) system_->SetOnUpdate(id_, std::move(callback));
}

// An id is just a slot and generation within one system, so the same id could name an unrelated
// tween in another; the systems have to be compared before the id is passed on.
bool Sequence::SameSystem(const TweenHandle& tween) const {
  if (!system_ || tween.IsEmpty()) return false;  // a failed creation has already said why
  if (tween.System() == system_) return true;
  LogError("A sequence cannot hold a tween of another World");
  return false;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (SameSystem(tween)) system_->Append(id_, tween.Id());
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (SameSystem(tween)) system_->Join(id_, tween.Id());
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
  if (SameSystem(tween)) system_->Insert(id_, at, tween.Id());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (system_) system_->AppendInterval(id_, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (system_) system_->PrependInterval(id_, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (system_) system_->AppendCallback(id_, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (system_) system_->InsertCallback(id_, at, std::move(callback));
  return *this;
}

}  // namespace pigmenta
