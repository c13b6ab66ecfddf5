/*
 * Checks the per-world slot that holds the current instance of a component type. A component
 * claims the slot by KeepFirst or TakeLatest and gives it up by Release, while CurrentInstance
 * reads it through the world. The cases cover who holds the slot after competing claims, what
 * remains once the holder is destroyed, and that two worlds never share a holder.
 */
#include "engine/core/instance_slot.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class Manager : public Component {};

class InstanceSlotTest : public test::WorldFixture {};

TEST_F(InstanceSlotTest, EachRuleChoosesItsHolder) {
  struct Case {
    const char* rule;
    bool keepFirst;
    bool secondHolds;
  };
  const Case cases[] = {{"the first keeps the post", true, false},
                        {"the latest wins", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // A fresh world per rule, so the second rule does not start with the first rule's holder.
    World w;
    InstanceSlot<Manager>& slot = InstanceSlotOf<Manager>(w);
    Manager& first = w.CreateGameObject("first").AddComponent<Manager>();
    Manager& second = w.CreateGameObject("second").AddComponent<Manager>();
    auto claim = [&](Manager& m) {
      if (c.keepFirst) return slot.KeepFirst(m);
      slot.TakeLatest(m);
      return true;
    };
    EXPECT_TRUE(claim(first));
    EXPECT_TRUE(claim(first)) << "the holder claiming again keeps it";
    // Under KeepFirst the second claim returns false and the slot stays with first; under
    // TakeLatest the slot moves to second.
    EXPECT_EQ(claim(second), c.secondHolds);
    EXPECT_EQ(slot.Get(), c.secondHolds ? &second : &first);
    EXPECT_EQ(CurrentInstance<Manager>(w), slot.Get());

    // Only the holder empties the slot when it leaves.
    Manager& holder = c.secondHolds ? second : first;
    Manager& other = c.secondHolds ? first : second;
    slot.Release(other);
    EXPECT_EQ(slot.Get(), &holder);
    slot.Release(holder);
    EXPECT_EQ(slot.Get(), nullptr);
  }
}

TEST_F(InstanceSlotTest, HolderDestroyedReadsEmpty) {
  Manager& m = CreateObject("manager").AddComponent<Manager>();
  InstanceSlotOf<Manager>(world()).TakeLatest(m);
  // Nobody calls Release here: the slot must read null by itself once its holder is gone.
  world().DestroyImmediate(m.gameObject());
  EXPECT_EQ(CurrentInstance<Manager>(world()), nullptr);
}

TEST_F(InstanceSlotTest, EachWorldHasItsOwn) {
  Manager& here = CreateObject("here").AddComponent<Manager>();
  InstanceSlotOf<Manager>(world()).TakeLatest(here);
  {
    World other;
    EXPECT_EQ(CurrentInstance<Manager>(other), nullptr) << "another world's instance leaked in";
    Manager& there = other.CreateGameObject("there").AddComponent<Manager>();
    EXPECT_TRUE(InstanceSlotOf<Manager>(other).KeepFirst(there));
    EXPECT_EQ(CurrentInstance<Manager>(other), &there);
    EXPECT_EQ(InstanceSlotOf<Manager>(world()).Get(), &here);
  }
  EXPECT_EQ(CurrentInstance<Manager>(world()), &here);
}

TEST(InstanceSlotUnclaimed, ReadsNothingAndMakesNoSlot) {
  World w;
  EXPECT_EQ(CurrentInstance<Manager>(w), nullptr);
  // FindService looks without creating, so it can tell an absent slot from an empty one.
  EXPECT_EQ(w.FindService<InstanceSlot<Manager>>(), nullptr) << "a read made the slot";
}

}  // namespace
}  // namespace eng
