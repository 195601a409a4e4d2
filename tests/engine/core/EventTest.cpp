/*
 * Exercises subscriptions to events: handlers bound to a component and method, scoped connections,
 * and connections stored under a key. The component handlers write coded numbers to one shared
 * log, so a single comparison shows who ran, in what order and with which value. Several cases
 * change the subscriptions, or destroy a subscriber, between or during raises.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/KeyedConnections.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// With id 1 and value 7, OnValue logs 107 and OnSecond logs 1007, so the two handlers of one
// listener stay distinguishable.
struct Listener : Component {
  PG_COMPONENT(Listener)
  std::vector<int>* log = nullptr;
  int id = 0;
  Event<int>* event = nullptr;
  Listener* removeOther = nullptr;
  bool addAnother = false;

  void OnValue(int value) {
    log->push_back(id * 100 + value);
    // Runs while the event is still raising, so the subscription list changes under the raise in
    // progress.
    if (removeOther) event->Remove(removeOther, &Listener::OnValue);
    if (addAnother) event->Add(this, &Listener::OnSecond);
  }
  void OnSecond(int value) { log->push_back(id * 1000 + value); }
};

class EventTest : public ::testing::Test {
 protected:
  World world;
  Event<int> event;
  std::vector<int> log;

  // The log and event pointers refer to fixture members; a listener must have them set before its
  // first raise.
  Listener* Make(int id) {
    auto* listener = world.CreateObject("l")->AddComponent<Listener>();
    listener->log = &log;
    listener->id = id;
    listener->event = &event;
    return listener;
  }
};

TEST_F(EventTest, AddRemoveByIdentity) {
  Listener* a = Make(1);
  Listener* b = Make(2);
  EXPECT_FALSE(event.HasListeners());
  event.Add(a, &Listener::OnValue);
  event.Add(b, &Listener::OnValue);
  event.Add(a, &Listener::OnSecond);
  event.Remove(a, &Listener::OnValue);
  event.Remove(a, &Listener::OnValue);  // absent now: harmless
  event.Raise(7);
  // Removal matches owner and method together: a loses OnValue but keeps OnSecond, and the rest
  // run in subscription order.
  EXPECT_EQ(log, (std::vector<int>{207, 1007}));
  EXPECT_TRUE(event.HasListeners());
}

TEST_F(EventTest, RaiseCallsExactlyThoseSubscribedWhenItBegan) {
  Listener* a = Make(1);
  Listener* b = Make(2);
  a->removeOther = b;   // a removes b before b's turn
  a->addAnother = true; // a adds a handler: it waits for the next raise
  event.Add(a, &Listener::OnValue);
  event.Add(b, &Listener::OnValue);
  event.Raise(1);
  EXPECT_EQ(log, (std::vector<int>{101}));
  log.clear();
  // Left on, this would subscribe OnSecond again during the second raise. The first raise's
  // subscription is what logs 1002.
  a->addAnother = false;
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<int>{102, 1002}));
}

TEST_F(EventTest, HandlersOfDeletedOwnersAreSkipped) {
  Listener* a = Make(1);
  event.Add(a, &Listener::OnValue);
  world.DestroyImmediate(&a->GetGameObject());
  // The dead owner stops counting at once, without a raise or Remove to clear it out.
  EXPECT_FALSE(event.HasListeners());
  event.Raise(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, ConnectionEndsWithItsScopeAndOutlivingTheEventIsHarmless) {
  {
    Connection connection = event.Connect([this](int v) { log.push_back(v); });
    event.Raise(5);
  }
  event.Raise(6);
  EXPECT_EQ(log, (std::vector<int>{5}));
  Connection late;
  {
    Event<int> shortLived;
    late = shortLived.Connect([](int) {});
  }
  late.Disconnect();  // the event is gone: nothing happens
  EXPECT_FALSE(late.IsConnected());
}

TEST_F(EventTest, DuplicateSubscriptionCallsTwiceAndRemoveTakesOneOff) {
  Listener* a = Make(1);
  event.Add(a, &Listener::OnValue);
  event.Add(a, &Listener::OnValue);
  event.Raise(1);
  event.Remove(a, &Listener::OnValue);
  event.Raise(2);
  EXPECT_EQ(log, (std::vector<int>{101, 101, 102}));
}

// A carrier follows each shell it holds and lets one go from inside that shell's own raise.
TEST(KeyedConnectionsTest, OneSubjectEndsFromItsOwnRaiseAndTheRestEndWithClear) {
  Event<int> first, second;
  std::vector<int> heard;
  KeyedConnections connections;
  connections.Add(&first, first.Connect([&](int v) {
    heard.push_back(v);
    // The handler drops its own connection while it is running, so the value is recorded before
    // the removal.
    connections.Remove(&first);
  }));
  connections.Add(&second, second.Connect([&](int v) { heard.push_back(v); }));
  first.Raise(1);
  first.Raise(2);  // ended during the first raise
  second.Raise(3);
  EXPECT_FALSE(connections.Contains(&first));
  EXPECT_TRUE(connections.Contains(&second));
  connections.Clear();
  second.Raise(4);
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace pigmenta
