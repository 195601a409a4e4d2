#pragma once
// ScratchLists<T>: lists the world reuses for activation and deactivation instead of making
// new ones every time an object is shown or hidden (pooled effects come and go many times a
// second). Hooks run while a list is in use may show or hide other objects, so each level of
// nesting leases its own list; a deque keeps leased lists in place while new ones are added.

#include <cstddef>
#include <deque>
#include <vector>

namespace pigmenta::detail {

template <typename T>
class ScratchLists {
 public:
  class Lease {
   public:
    Lease(ScratchLists& owner, std::vector<T>& list) : owner_(owner), list_(list) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
      list_.clear();
      --owner_.depth_;
    }
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

   private:
    ScratchLists& owner_;
    std::vector<T>& list_;
  };

  /// An empty list for the caller's scope.
  Lease Take() {
    if (depth_ == lists_.size()) lists_.emplace_back();
    std::vector<T>& list = lists_[depth_++];
    list.clear();
    return Lease(*this, list);
  }

 private:
  std::deque<std::vector<T>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace pigmenta::detail
