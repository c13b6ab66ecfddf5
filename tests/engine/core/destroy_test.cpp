// Destroying objects and components: when it happens, in what order, and what Refs read after.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/engine/core/recorder.h"

namespace eng::test {
namespace {

using DestroyTest = JournalTest;

// Destroys a target in Update and reports in LateUpdate whether it is still reachable.
class Destroyer : public Component {
 public:
  Ref<GameObject> target;
  bool seenInLateUpdate = false;
  void Update() override {
    if (GameObject* t = target.Get()) world().Destroy(*t);
  }
  void LateUpdate() override { seenInLateUpdate = static_cast<bool>(target); }
};

TEST_F(DestroyTest, DeferredDestroyHappensAtTheEndOfTheFrame) {
  GameObject& victim = CreateObject("victim");
  victim.AddComponent<Recorder>(journal, "victim");
  auto& d = CreateObject("destroyer").AddComponent<Destroyer>();
  d.target = victim;
  Step();
  EXPECT_TRUE(d.seenInLateUpdate);
  EXPECT_FALSE(d.target);
  EXPECT_EQ(journal.back(), "victim:OnDestroy");
  EXPECT_EQ(world().Find("victim"), nullptr);
}

TEST_F(DestroyTest, DestroyWithDelayWaitsThatMuchGameTime) {
  GameObject& o = CreateObject("o");
  Ref<GameObject> ref(o);
  world().Destroy(o, 0.5f);
  StepSeconds(0.45f);
  EXPECT_TRUE(ref);
  StepSeconds(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, TreeGetsOnDisableEverywhereThenOnDestroyEverywhere) {
  GameObject& root = CreateObject("root");
  GameObject& child = CreateObject("child", &root);
  GameObject& off = CreateObject("off", &root);
  root.AddComponent<Recorder>(journal, "root");
  child.AddComponent<Recorder>(journal, "child");
  off.AddComponent<Recorder>(journal, "off");
  off.SetActive(false);
  GameObject& never = CreateObject("never", &off);
  never.AddComponent<Recorder>(journal, "never");  // never woken: no OnDestroy either
  journal.clear();
  world().DestroyImmediate(root);
  EXPECT_EQ(journal, (Journal{"root:OnDisable", "child:OnDisable", "root:OnDestroy",
                              "child:OnDestroy", "off:OnDestroy"}));
  EXPECT_EQ(world().objectCount(), 0);
  EXPECT_EQ(world().slots().liveCount(), 0u);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  GameObject& o = CreateObject("o");
  auto& r = o.AddComponent<Recorder>(journal, "r");
  auto& counter = o.AddComponent<Counter>();
  Ref<Recorder> ref(r);
  journal.clear();
  world().Destroy(r);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal,
            (Journal{"r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.GetComponent<Counter>(), &counter);
  EXPECT_EQ(o.componentCount(), 2);  // transform and counter
}

TEST_F(DestroyTest, TransformCannotBeDestroyedOnItsOwn) {
  GameObject& o = CreateObject("o");
  world().DestroyImmediate(o.transform());
  EXPECT_TRUE(log().Contains("cannot be destroyed"));
  EXPECT_EQ(&o.transform(), o.GetComponent<Transform>());
}

class PartnerKiller : public Component {
 public:
  Ref<GameObject> partner;
  void OnDestroy() override {
    if (GameObject* p = partner.Get()) world().Destroy(*p);
  }
};

TEST_F(DestroyTest, DestroyAskedForInOnDestroyHappensInTheSameFrame) {
  GameObject& a = CreateObject("a");
  GameObject& b = CreateObject("b");
  a.AddComponent<PartnerKiller>().partner = b;
  Ref<GameObject> refB(b);
  world().Destroy(a);
  Step();
  EXPECT_FALSE(refB);
}

// A Ref reads through its own world, whichever other world lives, and reads empty once that
// world is gone, even after a later world takes over its table and fills the same slots.
TEST_F(DestroyTest, RefResolvesThroughItsOwnWorld) {
  Ref<GameObject> mine(CreateObject("mine"));
  Ref<GameObject> theirs;
  {
    World other;
    theirs = &other.CreateGameObject("theirs");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->name(), "mine");
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->name(), "theirs");
  }
  EXPECT_FALSE(theirs);
  World later;
  GameObject& fresh = later.CreateGameObject("fresh");
  EXPECT_EQ(fresh.handle().table, theirs.handle().table);  // the table number was reused...
  EXPECT_EQ(fresh.handle().index, theirs.handle().index);  // ...and the slot...
  EXPECT_FALSE(theirs);                                    // ...under a new generation
  EXPECT_TRUE(mine);
}

TEST_F(DestroyTest, SlotsAreReusedWithoutReviving) {
  Ref<GameObject> first(CreateObject("first"));
  world().DestroyImmediate(*first);
  GameObject& second = CreateObject("second");
  EXPECT_EQ(second.handle().index, first.handle().index);  // the slot was reused...
  EXPECT_FALSE(first);                                     // ...under a new generation
}

TEST_F(DestroyTest, CreatingUnderAnObjectBeingDestroyedGoesWithIt) {
  class Spawner : public Component {
   public:
    void OnDestroy() override {
      world().CreateGameObject("straggler", &transform()).AddComponent<Counter>();
    }
  };
  GameObject& o = CreateObject("o");
  o.AddComponent<Spawner>();
  world().DestroyImmediate(o);
  EXPECT_EQ(world().objectCount(), 0);
}

}  // namespace
}  // namespace eng::test
