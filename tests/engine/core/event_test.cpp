// Plain delegate fields: a raise walks the listeners present when it began.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace eng {
namespace {

TEST(Event, RaiseWithoutListenersDoesNothing) {
  Event<int> e;
  e.Raise(1);
  EXPECT_EQ(e.listenerCount(), 0);
  EXPECT_EQ(e.Add(nullptr), 0u);
  EXPECT_TRUE(e.empty());
}

TEST(Event, ListenersRunInOrderAndCanBeRemovedByToken) {
  Event<int> e;
  std::vector<int> seen;
  const EventToken a = e += [&](int v) { seen.push_back(v); };
  e += [&](int v) { seen.push_back(v * 10); };
  e.Raise(2);
  EXPECT_TRUE(e.Remove(a));
  EXPECT_FALSE(e.Remove(a));
  e.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
}

TEST(Event, ListenersAddedDuringARaiseWaitForTheNextOne) {
  Event<> e;
  int late = 0;
  e += [&] { e += [&] { ++late; }; };
  e.Raise();
  EXPECT_EQ(late, 0);
  EXPECT_EQ(e.listenerCount(), 2);
  e.Raise();
  EXPECT_EQ(late, 1);
}

TEST(Event, ListenersRemovedDuringARaiseAreSkipped) {
  Event<> e;
  std::vector<char> seen;
  EventToken b = 0;
  EventToken self = 0;
  self = e += [&] {
    seen.push_back('a');
    e.Remove(self);  // removes itself while it runs
    e.Remove(b);     // and one still to come
  };
  b = e += [&] { seen.push_back('b'); };
  e += [&] { seen.push_back('c'); };
  e.Raise();
  e.Raise();
  EXPECT_EQ(seen, (std::vector<char>{'a', 'c', 'c'}));
  EXPECT_EQ(e.listenerCount(), 1);
}

TEST(Event, ClearDuringARaiseStopsTheRest) {
  Event<> e;
  int after = 0;
  e += [&] { e.Clear(); };
  e += [&] { ++after; };
  e.Raise();
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(e.empty());
}

TEST(Event, NestedRaiseKeepsTheOuterSnapshot) {
  Event<int> e;
  std::vector<int> seen;
  e += [&](int depth) {
    seen.push_back(depth);
    if (depth == 0) e.Raise(1);
  };
  e += [&](int depth) { seen.push_back(100 + depth); };
  e.Raise(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 101, 100}));
}

// A throwing handler must not leave the event stuck mid-raise: removals would never be applied and
// the list would only grow.
TEST(Event, AThrowingHandlerEndsTheRaiseButNotTheEvent) {
  Event<> e;
  int calls = 0;
  EventToken thrower = 0;
  thrower = e.Add([&] {
    e.Remove(thrower);
    throw std::runtime_error("boom");
  });
  e += [&] { ++calls; };
  EXPECT_THROW(e.Raise(), std::runtime_error);
  EXPECT_EQ(calls, 0);  // the raise ended at the thrower
  EXPECT_EQ(e.listenerCount(), 1);
  e.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, TokensAreUniqueAcrossEvents) {
  Event<> a, b;
  int aCalls = 0;
  a += [&] { ++aCalls; };
  const EventToken fromB = b.Add([] {});
  EXPECT_FALSE(a.Remove(fromB));  // another event's token never takes out a listener here
  a.Raise();
  EXPECT_EQ(aCalls, 1);
}

}  // namespace
}  // namespace eng
