#pragma once
// Event<Args...>: a multicast event. Handlers are added and removed by identity (an
// object and its member function), or connected as a callable with a Connection that
// ends the subscription when it goes out of scope.
//
// Raising is safe while handlers add or remove handlers: a raise calls exactly the
// handlers present when it began, skipping any removed meanwhile and any whose owner
// object has been deleted. Adding the same handler twice subscribes it twice (remove
// takes the latest one off), as the game's original delegates did. Raising does not
// allocate.

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace pigmenta {

class Connection;

namespace detail {
/// The identity of a member-function handler: object plus member pointer bytes.
struct HandlerIdentity {
  const void* object = nullptr;
  unsigned char method[sizeof(void (Object::*)())] = {};
  bool operator==(const HandlerIdentity& other) const {
    return object == other.object && std::memcmp(method, other.method, sizeof(method)) == 0;
  }
};

class EventBase {
 public:
  virtual ~EventBase() = default;
  virtual void RemoveById(uint64_t id) = 0;
};
}  // namespace detail

/// Ends one subscription when destroyed or when Disconnect is called; movable, not copyable.
/// It must not outlive its event unless the event is owned by something it outlives
/// safely (the event keeps a liveness token, so a late disconnect is harmless).
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventBase*> event, uint64_t id) : event_(std::move(event)), id_(id) {}
  Connection(Connection&& other) noexcept { *this = std::move(other); }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      event_ = std::move(other.event_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (id_ == 0) return;
    if (auto event = event_.lock()) (*event)->RemoveById(id_);
    id_ = 0;
  }
  bool IsConnected() const { return id_ != 0 && !event_.expired(); }

 private:
  std::weak_ptr<detail::EventBase*> event_;
  uint64_t id_ = 0;
};

template <typename... Args>
class Event final : public detail::EventBase {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() override = default;

  /// Subscribes `object->method`. The handler is skipped once `object` is deleted, so a
  /// component that forgets to unsubscribe is not called after its death.
  template <typename C, typename M>
  void Add(C* object, M method) {
    Entry entry;
    entry.identity = Identity(object, method);
    if constexpr (std::is_base_of_v<Object, C>) entry.owner = static_cast<const Object*>(object)->Handle();
    entry.handler = std::make_unique<Handler>([object, method](Args... args) { (object->*method)(args...); });
    Append(std::move(entry));
  }

  /// Unsubscribes the latest matching `object->method`; harmless when it is absent.
  template <typename C, typename M>
  void Remove(C* object, M method) {
    const detail::HandlerIdentity identity = Identity(object, method);
    for (size_t i = entries_.size(); i-- > 0;) {
      if (!entries_[i].removed && entries_[i].identity == identity) {
        MarkRemoved(i);
        return;
      }
    }
  }

  /// Subscribes a callable for as long as the returned Connection lives.
  [[nodiscard]] Connection Connect(Handler handler) {
    Entry entry;
    entry.handler = std::make_unique<Handler>(std::move(handler));
    const uint64_t id = Append(std::move(entry));
    return Connection(Token(), id);
  }

  /// Subscribes a callable that lives as long as `owner` (or until RemoveAll).
  void AddOwned(const Object* owner, Handler handler) {
    Entry entry;
    entry.owner = owner->Handle();
    entry.handler = std::make_unique<Handler>(std::move(handler));
    Append(std::move(entry));
  }

  void Raise(Args... args) {
    const size_t count = entries_.size();  // handlers added during the raise wait for the next
    ++raising_;
    for (size_t i = 0; i < count; ++i) {
      Entry& entry = entries_[i];
      if (entry.removed) continue;
      if (!entry.owner.IsEmpty() && !ObjectRegistry::IsAlive(entry.owner)) continue;
      // The handler lives on the heap, so it stays put if it appends handlers (which may
      // move the entries); removals during a raise only mark, so it also stays alive.
      Handler* handler = entry.handler.get();
      (*handler)(args...);
    }
    if (--raising_ == 0 && removedCount_ > 0) Compact();
  }

  /// True when at least one live handler is subscribed.
  bool HasListeners() const {
    for (const Entry& entry : entries_) {
      if (!entry.removed && (entry.owner.IsEmpty() || ObjectRegistry::IsAlive(entry.owner))) return true;
    }
    return false;
  }

  void RemoveAll() {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].removed) MarkRemoved(i);
    }
  }

  void RemoveById(uint64_t id) override {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].removed && entries_[i].id == id) {
        MarkRemoved(i);
        return;
      }
    }
  }

 private:
  struct Entry {
    uint64_t id = 0;
    detail::HandlerIdentity identity;
    ObjectHandle owner;
    std::unique_ptr<Handler> handler;
    bool removed = false;
  };

  template <typename C, typename M>
  static detail::HandlerIdentity Identity(C* object, M method) {
    static_assert(sizeof(M) <= sizeof(detail::HandlerIdentity::method), "unexpected member pointer size");
    detail::HandlerIdentity identity;
    identity.object = object;
    std::memcpy(identity.method, &method, sizeof(M));
    return identity;
  }

  uint64_t Append(Entry entry) {
    entry.id = ++nextId_;
    entries_.push_back(std::move(entry));
    return nextId_;
  }

  void MarkRemoved(size_t i) {
    entries_[i].removed = true;
    ++removedCount_;
    if (raising_ == 0) Compact();
  }

  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    removedCount_ = 0;
  }

  std::weak_ptr<detail::EventBase*> Token() {
    if (!token_) token_ = std::make_shared<detail::EventBase*>(this);
    return token_;
  }

  std::vector<Entry> entries_;
  uint64_t nextId_ = 0;
  int raising_ = 0;
  size_t removedCount_ = 0;
  std::shared_ptr<detail::EventBase*> token_;
};

}  // namespace pigmenta
