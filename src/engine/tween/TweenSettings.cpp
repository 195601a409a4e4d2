// The settings and sequence-building half of TweenSystem: calls that shape a tween before
// (or, for a few, while) it plays.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/internal/TweenRecord.h"

namespace pigmenta {
namespace {

std::string_view NameOf(const TweenRecord& record) {
  const GameObject* owner = record.owner.Get();
  return owner ? std::string_view(owner->Name()) : std::string_view("(destroyed)");
}

// Keeps the items sorted by time; an item joins after those already at its time.
void InsertSorted(std::vector<SequenceItem>& items, SequenceItem item) {
  // upper_bound finds the first item strictly later, so with times 0, 0.5, 0.5, 1 a new item at
  // 0.5 goes in at index 3 and equal times keep the order they were added in.
  auto place = std::upper_bound(items.begin(), items.end(), item.at,
                                [](double time, const SequenceItem& other) { return time < other.at; });
  items.insert(place, std::move(item));
}

}  // namespace

// Lookup for settings that count towards a tween's span. Insert works that span into the
// sequence's length once, so a later change to a child would leave the length stale; children are
// refused here with a warning, while an ended tween gives a silent nullptr.
TweenRecord* TweenSystem::FindSettable(TweenId id, const char* what) const {
  TweenRecord* record = Find(id);
  if (record && record->parent) {
    LogWarning("A tween inside a sequence keeps the {0} it had when added", what);
    return nullptr;
  }
  return record;
}

void TweenSystem::SetEase(TweenId id, Ease ease) {
  if (TweenRecord* record = Find(id)) record->ease = ease;
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
  TweenRecord* record = FindSettable(id, "delay");
  if (!record) return;
  if (record->started) {
    LogWarning("{0}: the delay of a tween that has started cannot change", NameOf(*record));
    return;
  }
  // Written as a negated test so that NaN is caught along with negatives; infinity needs the
  // second check.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    LogWarning("{0}: a tween cannot wait {1} s; it starts at once", NameOf(*record), seconds);
    seconds = 0.0f;
  }
  record->delay = seconds;
}

void TweenSystem::SetLoops(TweenId id, int loops, LoopType type) {
  TweenRecord* record = FindSettable(id, "loops");
  if (!record) return;
  // -3 becomes -1, 0 becomes 1 and 4 stays 4, so the stored count is either -1 or at least 1.
  record->loops = loops < 0 ? -1 : std::max(loops, 1);
  record->loopType = type;
}

void TweenSystem::SetRelative(TweenId id, bool relative) {
  TweenRecord* record = Find(id);
  if (!record) return;
  if (record->captured) {
    LogWarning("{0}: a tween that has read its start value cannot turn relative", NameOf(*record));
    return;
  }
  record->relative = relative;
}

// The driver gets the relative flag as it is now, so SetRelative has to come earlier; setting
// captured afterwards makes both a later SetRelative and a second MakeFrom warn and change
// nothing.
void TweenSystem::MakeFrom(TweenId id) {
  TweenRecord* record = Find(id);
  if (!record || !record->TargetAlive()) return;  // its getter may not be called
  // The isSequence test must come before the driver call, because CreateSequence sets no driver.
  if (record->isSequence || record->captured || !record->driver->MakeFrom(record->relative)) {
    LogWarning("{0}: only a tween that has not started can play from its value", NameOf(*record));
    return;
  }
  record->captured = true;
}

void TweenSystem::SetOnComplete(TweenId id, std::function<void()> callback) {
  if (TweenRecord* record = Find(id)) record->onComplete = std::move(callback);
}

void TweenSystem::SetOnUpdate(TweenId id, std::function<void()> callback) {
  if (TweenRecord* record = Find(id)) record->onUpdate = std::move(callback);
}

TweenRecord* TweenSystem::FindBuildable(TweenId sequence) const {
  if (sequence.IsEmpty()) return nullptr;  // its creation failed and said so
  TweenRecord* record = Find(sequence);
  if (!record || !record->isSequence) {
    LogError("A sequence was used after it ended");
    return nullptr;
  }
  // Refusing a sequence that has a parent also rules out cycles: once B sits in A, nothing can be
  // inserted into B, A included.
  if (record->claimed || record->started || record->parent) {
    LogError("{0}: a sequence cannot change once it plays or sits in another", NameOf(*record));
    return nullptr;
  }
  return record;
}

void TweenSystem::Insert(TweenId sequence, double at, TweenId child) {
  TweenRecord* seq = FindBuildable(sequence);
  if (!seq || child.IsEmpty()) return;
  TweenRecord* tween = Find(child);
  if (!tween || tween == seq || tween->parent || tween->claimed || tween->started) {
    LogError("{0}: only a tween made this frame, not yet in a sequence, can join one", NameOf(*seq));
    return;
  }
  if (tween->loops < 0) {
    LogWarning("{0}: a tween in a sequence cannot loop forever; it plays once", NameOf(*seq));
    tween->loops = 1;
  }
  if (!(at >= 0.0) || !std::isfinite(at)) at = 0.0;
  // The child leaves the owner index under its own slot before it gets a parent; Index(*seq) below
  // then files its owners under the sequence's slot, so lookups by owner find the sequence.
  Unindex(*tween);
  tween->parent = seq;
  SequenceItem item;
  item.at = at;
  item.child = tween;
  InsertSorted(seq->items, std::move(item));
  // A child may end before the current end: at 0.25 with a span of 0.5 it ends at 0.75, and a
  // length of 1 stays 1.
  seq->sequenceLength = std::max(seq->sequenceLength, at + tween->Span());
  seq->lastInsertAt = at;
  Index(*seq);
  flushNeeded_ = true;  // it leaves the top-level list
}

void TweenSystem::Append(TweenId sequence, TweenId child) {
  if (const TweenRecord* seq = FindBuildable(sequence)) Insert(sequence, seq->sequenceLength, child);
}

void TweenSystem::Join(TweenId sequence, TweenId child) {
  if (const TweenRecord* seq = FindBuildable(sequence)) Insert(sequence, seq->lastInsertAt, child);
}

void TweenSystem::InsertCallback(TweenId sequence, double at, std::function<void()> callback) {
  TweenRecord* seq = FindBuildable(sequence);
  if (!seq) return;
  if (!(at >= 0.0) || !std::isfinite(at)) at = 0.0;
  SequenceItem item;
  item.at = at;
  item.callback = std::move(callback);
  InsertSorted(seq->items, std::move(item));
  seq->sequenceLength = std::max(seq->sequenceLength, at);
  seq->lastInsertAt = at;
}

void TweenSystem::AppendCallback(TweenId sequence, std::function<void()> callback) {
  if (const TweenRecord* seq = FindBuildable(sequence)) InsertCallback(sequence, seq->sequenceLength, std::move(callback));
}

void TweenSystem::AppendInterval(TweenId sequence, double seconds) {
  TweenRecord* seq = FindBuildable(sequence);
  if (!seq || !(seconds > 0.0) || !std::isfinite(seconds)) return;
  // Recorded before the length grows, so a Join after this starts with the gap: from length 1,
  // adding 0.5 gives a join time of 1 and a length of 1.5.
  seq->lastInsertAt = seq->sequenceLength;
  seq->sequenceLength += seconds;
}

void TweenSystem::PrependInterval(TweenId sequence, double seconds) {
  TweenRecord* seq = FindBuildable(sequence);
  if (!seq || !(seconds > 0.0) || !std::isfinite(seconds)) return;
  // Shifting each item by the same amount keeps them sorted, and lastInsertAt moves too so that
  // Join still lines up with the same item.
  for (SequenceItem& item : seq->items) item.at += seconds;
  seq->sequenceLength += seconds;
  seq->lastInsertAt += seconds;
}

}  // namespace pigmenta
