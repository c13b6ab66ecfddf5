// Plain delegate fields: a raise walks the listeners present when it began.
#include "engine/core/event.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace eng
