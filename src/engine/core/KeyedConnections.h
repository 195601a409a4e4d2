#pragma once
// KeyedConnections: the subscriptions of an owner that follows the events of many objects at
// once (each bonus of a level, each shell a carrier holds) and ends one object's subscription
// when that object is done, keyed by the object. Everything left ends with the owner.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace pigmenta {

class KeyedConnections {
 public:
  void Add(const void* key, Connection connection) { entries_.emplace_back(key, std::move(connection)); }
  /// Ends every subscription kept for `key`; harmless when there is none, and safe from inside
  /// the handler being raised (the event only marks it removed).
  void Remove(const void* key) {
    std::erase_if(entries_, [key](const auto& entry) { return entry.first == key; });
  }
  void Clear() { entries_.clear(); }
  bool Contains(const void* key) const {
    return std::any_of(entries_.begin(), entries_.end(), [key](const auto& entry) { return entry.first == key; });
  }

 private:
  std::vector<std::pair<const void*, Connection>> entries_;
};

}  // namespace pigmenta
