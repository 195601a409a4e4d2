#pragma once
// ContactTracker: which collider pairs Box2D has touching after each step, and which of them
// began touching in that step. It works on pairs of colliders, not of fixtures: a collider
// made of several fixtures, or rebuilt between steps (it grew, moved, changed material),
// keeps its pairs, so it never reports the same overlap twice.

#include <algorithm>
#include <vector>

#include <box2d/b2_contact.h>
#include <box2d/b2_world.h>

#include "engine/physics/detail/ColliderId.h"

namespace pigmenta::detail {

class ContactTracker {
 public:
  struct Entry {
    ColliderId low = 0;
    ColliderId high = 0;
    b2Contact* contact = nullptr;  // one touching contact of the pair (valid until the world changes)
    bool operator<(const Entry& other) const { return low != other.low ? low < other.low : high < other.high; }
    bool SamePair(const Entry& other) const { return low == other.low && high == other.high; }
  };

  /// Reads the touching contacts of `world` (call right after its step). `idOf(fixture)`
  /// gives the fixture's collider id. Returns the pairs that were not touching after the
  /// previous call.
  template <typename IdOf>
  const std::vector<Entry>& Update(b2World& world, IdOf&& idOf);

  /// Pairs touching after the last Update, sorted.
  const std::vector<Entry>& Touching() const { return previous_; }

 private:
  std::vector<Entry> current_;
  std::vector<Entry> previous_;
  std::vector<Entry> began_;
};

template <typename IdOf>
const std::vector<ContactTracker::Entry>& ContactTracker::Update(b2World& world, IdOf&& idOf) {
  current_.clear();
  for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    const ColliderId a = idOf(contact->GetFixtureA());
    const ColliderId b = idOf(contact->GetFixtureB());
    current_.push_back({std::min(a, b), std::max(a, b), contact});
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Entry& x, const Entry& y) { return x.SamePair(y); }),
                 current_.end());
  began_.clear();
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(), std::back_inserter(began_));
  std::swap(current_, previous_);
  return began_;
}

}  // namespace pigmenta::detail
