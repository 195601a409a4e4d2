#pragma once
// JsonValueBuilder: builds one JSON value from parse events, for the parts of a template
// document that are kept as values (field values, a node's small members).

#include <string>
#include <vector>

#include "engine/reflect/ReadContext.h"

namespace pigmenta::detail {

class JsonValueBuilder {
 public:
  /// True while a container is open.
  bool Building() const { return !open_.empty(); }

  /// Adds a scalar where the value is at; true when that completes the value.
  bool Add(Json value) {
    if (open_.empty()) {
      result_ = std::move(value);
      return true;
    }
    Insert(std::move(value));
    return false;
  }
  /// Opens an object or array where the value is at.
  void Open(Json container) {
    Json* place = open_.empty() ? &(result_ = std::move(container)) : Insert(std::move(container));
    open_.push_back(place);
  }
  /// Closes the innermost container; true when that completes the value.
  bool Close() {
    open_.pop_back();
    return open_.empty();
  }
  /// The member name for the next value inside an object.
  void Key(const std::string& key) { key_ = key; }
  /// The completed value.
  Json Take() { return std::move(result_); }

 private:
  // Only the open containers are pointed at, and a container is only appended to while
  // it is the innermost one, so the pointers stay valid.
  Json* Insert(Json value) {
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    return &(container[key_] = std::move(value));
  }

  Json result_;
  std::vector<Json*> open_;
  std::string key_;
};

}  // namespace pigmenta::detail
