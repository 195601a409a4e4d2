#include "engine/tween/internal/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pigmenta {

void TweenRecord::Reset() {
  const uint32_t next = generation + 1;
  const uint32_t keptSlot = slot;
  *this = TweenRecord();
  generation = next;
  slot = keptSlot;
}

double TweenRecord::Span() const {
  const double pass = PassLength();
  if (pass <= 0.0) return delay;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + pass * loops;
}

bool TweenRecord::Dead() const {
  for (const TweenRecord* record = this; record; record = record->parent) {
    if (record->killed) return true;
  }
  return false;
}

bool TweenRecord::TargetAlive() const {
  const GameObject* object = owner.Get();
  return object && object->ActiveInHierarchy() && target.Get() != nullptr;
}

double TweenRecord::Snap(double newPosition) const {
  if (std::abs(newPosition - delay) < kTimeEpsilon) return delay;
  const double span = Span();
  if (std::abs(newPosition - span) < kTimeEpsilon) return span;
  return newPosition;
}

std::pair<int64_t, double> TweenRecord::PassAt(double local) const {
  const double pass = PassLength();
  if (local <= 0.0 || pass <= 0.0) return {0, 0.0};
  if (local < pass - kTimeEpsilon) return {0, local};  // most tweens play one pass
  // Integer arithmetic, not round() and ceil(): this runs for every looping tween each frame.
  const double passes = local / pass;
  auto whole = static_cast<int64_t>(passes);  // passes > 0: truncation is floor
  double within = (passes - static_cast<double>(whole)) * pass;
  if (within < kTimeEpsilon) {
    within = pass;  // on a boundary: the end of the pass that ends there
  } else if (pass - within < kTimeEpsilon) {
    within = pass;
    whole += 1;
  } else {
    whole += 1;
  }
  const int64_t index = std::max<int64_t>(0, whole - 1);
  if (loops >= 0 && index >= loops) return {loops - 1, pass};
  return {index, std::clamp(within, 0.0, pass)};
}

void TweenRecord::GoTo(double newPosition) {
  newPosition = Snap(newPosition);
  if (started && newPosition == position) return;
  const double from = position;
  position = newPosition;
  if (newPosition < delay) {
    if (started) RenderBeforeStart();  // a parent rewound past this child's start
    return;
  }
  if (!started) {
    Begin();
    if (Dead()) return;
  }
  const double local = newPosition - delay;
  if (isSequence) {
    MoveSequence(std::max(0.0, from - delay), local);
  } else {
    RenderLeaf(local);
  }
  if (Dead()) return;
  Fire(onUpdate);
  if (Dead() || silenced) return;  // its callback may have ended it or its target
  if (IsEndless() || newPosition < Span()) {
    completed = false;
    return;
  }
  if (!completed) {
    completed = true;
    Fire(onComplete);
  }
}

void TweenRecord::CompleteNow() {
  if (Dead()) return;
  double end = Span();
  if (IsEndless()) end = delay + static_cast<double>(PassAt(position - delay).first + 1) * PassLength();
  GoTo(end);
  if (IsEndless() && !Dead() && !completed) {
    completed = true;
    Fire(onComplete);
  }
}

void TweenRecord::Begin() {
  started = true;
  if (!isSequence) {
    if (!captured) driver->Capture(relative);
    captured = true;
    return;
  }
  RenderItems(0.0, true, true);  // callbacks at 0, children that start at once
}

void TweenRecord::RenderBeforeStart() {
  if (isSequence) {
    RenderItems(0.0, false, false);
  } else {
    driver->Apply(0.0f, ease);
  }
  completed = false;
}

void TweenRecord::RenderLeaf(double local) {
  const double pass = PassLength();
  if (pass <= 0.0) {
    driver->Apply(1.0f, ease);
    return;
  }
  const auto [index, within] = PassAt(local);
  const auto progress = static_cast<float>(within / pass);
  driver->Apply(Forward(index) ? progress : 1.0f - progress, ease);
}

void TweenRecord::MoveSequence(double from, double to) {
  const double pass = PassLength();
  if (pass <= 0.0) return;  // only callbacks at 0, fired as it began
  if (to < from) {
    // Played backward by a yoyo parent: set the children where they belong.
    const auto [index, within] = PassAt(to);
    RenderItems(Forward(index) ? within : pass - within, false, false);
    return;
  }
  auto [first, firstWithin] = PassAt(from);
  const auto [last, lastWithin] = PassAt(to);
  bool skipped = false;
  if (last - first > kMaxPassesPerMove) {
    first = last - kMaxPassesPerMove;
    firstWithin = 0.0;
    skipped = true;
  }
  for (int64_t index = first; index <= last; ++index) {
    if (index != first || skipped) {
      BeginPass(index);
      if (Dead()) return;
    }
    const double begin = index == first ? firstWithin : 0.0;
    const double end = index == last ? lastWithin : pass;
    if (Forward(index)) {
      PlaySpan(begin, end, true);
    } else {
      PlaySpan(pass - begin, pass - end, false);
    }
    if (Dead()) return;
  }
}

void TweenRecord::BeginPass(int64_t pass) {
  for (SequenceItem& item : items) item.fired = false;
  if (loopType == LoopType::Restart) {
    RenderItems(0.0, false, false);  // back to the start, the earliest start value last
    if (Dead()) return;
    RenderItems(0.0, true, true);
    return;
  }
  // A yoyo turns here: the callbacks at the turning point fired as the last pass ended.
  const double turn = Forward(pass) ? 0.0 : PassLength();
  for (SequenceItem& item : items) {
    if (!item.child && item.at == turn) item.fired = true;
  }
}

void TweenRecord::PlaySpan(double from, double to, bool forward) {
  double current = from;
  while (current != to) {
    // Stop at every callback and child end in between, so they happen in time order.
    double next = to;
    for (const SequenceItem& item : items) {
      const double event = item.child ? item.at + item.child->Span() : item.at;
      if (forward ? (event > current && event < next) : (event < current && event > next)) next = event;
    }
    RenderItems(next, forward, true);
    if (Dead()) return;
    current = next;
  }
}

void TweenRecord::RenderItems(double at, bool forward, bool fireCallbacks) {
  const size_t count = items.size();
  for (size_t k = 0; k < count; ++k) {
    SequenceItem& item = items[forward ? k : count - 1 - k];
    if (!item.child) {
      const bool due = forward ? item.at <= at : item.at >= at;
      if (!fireCallbacks || item.fired || !due) continue;
      item.fired = true;
      if (item.callback) item.callback();
      if (Dead()) return;
      continue;
    }
    TweenRecord& child = *item.child;
    if (child.silenced || (at < item.at && !child.started)) continue;
    if (!child.TargetAlive()) {
      child.silenced = true;  // dies silently; the rest of the sequence plays on
      continue;
    }
    child.GoTo(std::clamp(at - item.at, 0.0, child.Span()));
    if (Dead()) return;
  }
}

void TweenRecord::Fire(std::function<void()>& callback) {
  if (!callback) return;
  // Moved out while it runs, so a callback that sets a new one does not destroy itself.
  std::function<void()> running = std::move(callback);
  running();
  if (!callback) callback = std::move(running);
}

}  // namespace pigmenta
