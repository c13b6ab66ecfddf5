// Awake, OnEnable, Start, OnDisable: when each runs, and how often.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object_template.h"
#include "engine/core/transform.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

using LifecycleTest = JournalTest;

// speedAtStart tells three outcomes apart: -1 means Start never ran, -2 means an Update came
// before it, and anything else is the speed that Start saw.
class Configured : public Component {
 public:
  int speed = 0;
  int speedAtStart = -1;
  int updates = 0;
  int starts = 0;
  void Start() override {
    ++starts;
    speedAtStart = speed;
    if (updates != 0) speedAtStart = -2;  // Update came first
  }
  void Update() override { ++updates; }
};

TEST_F(LifecycleTest, StartSeesFieldsFilledAfterAddComponentAndRunsOnceBeforeUpdate) {
  auto& c = CreateObject("hero").AddComponent<Configured>();
  c.speed = 7;
  EXPECT_EQ(c.starts, 0);
  Step();
  EXPECT_EQ(c.speedAtStart, 7);
  EXPECT_EQ(c.updates, 1);

  c.SetEnabled(false);
  Step();
  c.SetEnabled(true);
  c.gameObject().SetActive(false);
  c.gameObject().SetActive(true);
  Step(3);
  EXPECT_EQ(c.starts, 1);
  // One update from the first frame, none from the frame spent disabled, and three from Step(3)
  // make four. The switching off and on in between must not bring a second Start.
  EXPECT_EQ(c.updates, 4);
}

TEST_F(LifecycleTest, AddComponentRunsAwakeAndOnEnableInsideTheCall) {
  CreateObject("a").AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
}

class SpawnsInUpdate : public Component {
 public:
  explicit SpawnsInUpdate(Journal& journal) : journal_(journal) {}
  void Update() override {
    // Spawns once only; otherwise the second frame would add another Recorder and its entries
    // would mix with those of the first.
    if (spawned_) return;
    spawned_ = true;
    journal_.push_back("spawn");
    gameObject().AddComponent<Recorder>(journal_, "late");
  }

 private:
  Journal& journal_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  CreateObject("spawner").AddComponent<SpawnsInUpdate>(journal);
  Step();
  // LateUpdate comes after Update in the same frame, yet the new component does not get it: until
  // its Start has run, it receives no frame hooks.
  EXPECT_EQ(journal, (Journal{"spawn", "late:Awake", "late:OnEnable"}));
  journal.clear();
  Step();  // this frame's delta completes the first fixed step
  EXPECT_EQ(journal, (Journal{"late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
  GameObject& parent = CreateObject("parent");
  GameObject& child = CreateObject("child", &parent);
  parent.SetActive(false);
  // The child is active itself but sits under an inactive parent, which is enough to hold back
  // Awake as well as OnEnable. Awake then runs once, on the first activation; later ones bring
  // only OnDisable and OnEnable.
  child.AddComponent<Recorder>(journal, "c");
  Step();
  EXPECT_TRUE(journal.empty());

  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"c:Awake", "c:OnEnable"}));
  journal.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButNotEnabledOrStarted) {
  // AddComponent would wake the component before it could be disabled, so it is built and disabled
  // first, attached unawakened, then woken through its tree. Moving the unique_ptr hands over the
  // pointer and not the object, so the reference c stays usable.
  auto owned = std::make_unique<Counter>();
  Counter& c = *owned;
  c.SetEnabled(false);
  GameObject& object = CreateObject("o");
  object.AddComponentUnawakened(std::move(owned), HookMaskOf<Counter>());
  world().AwakeTree(object);
  Step(2);
  EXPECT_EQ(c.awakes, 1);
  EXPECT_EQ(c.enables, 0);
  EXPECT_EQ(c.starts, 0);
  EXPECT_EQ(c.updates, 0);

  c.SetEnabled(true);
  Step();
  EXPECT_EQ(c.enables, 1);
  EXPECT_EQ(c.starts, 1);
  EXPECT_EQ(c.updates, 1);
}

TEST_F(LifecycleTest, AwakeTreeRunsEveryAwakeOfTheTreeBeforeAnyOnEnable) {
  GameObject& root = CreateObject("root");
  GameObject& child = CreateObject("child", &root);
  GameObject& hidden = CreateObject("hidden", &root);
  hidden.SetActive(false);
  auto add = [&](GameObject& o, const char* name) {
    o.AddComponentUnawakened(std::make_unique<Recorder>(journal, name), HookMaskOf<Recorder>());
  };
  add(root, "root");
  add(child, "child1");
  add(child, "child2");
  add(hidden, "hidden");
  EXPECT_TRUE(journal.empty());

  world().AwakeTree(root);
  // Two passes over the tree: all Awakes first, parent before child and components in the order
  // they were added, then the OnEnables in the same order. A component can thus rely in OnEnable
  // on its neighbours being awake. The inactive "hidden" object gets neither.
  EXPECT_EQ(journal, (Journal{"root:Awake", "child1:Awake", "child2:Awake", "root:OnEnable",
                              "child1:OnEnable", "child2:OnEnable"}));
  journal.clear();
  world().AwakeTree(root);  // nothing is woken twice
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, SetEnabledRunsHooksOnlyOnActiveObjects) {
  auto& c = CreateObject("o").AddComponent<Counter>();
  c.SetEnabled(false);
  // Disabling again changes nothing, so OnDisable is not repeated.
  c.SetEnabled(false);
  EXPECT_EQ(c.disables, 1);
  c.gameObject().SetActive(false);
  // The object is inactive, so this only records the flag; OnEnable waits for SetActive(true)
  // below, which brings the count to 2.
  c.SetEnabled(true);
  EXPECT_EQ(c.enables, 1);  // only the one from AddComponent
  EXPECT_FALSE(c.isActiveAndEnabled());
  c.gameObject().SetActive(true);
  EXPECT_EQ(c.enables, 2);
  EXPECT_TRUE(c.isActiveAndEnabled());
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisables) {
  GameObject& off = CreateObject("off");
  off.SetActive(false);
  auto& c = CreateObject("mover").AddComponent<Counter>();
  // The move changes only activeInHierarchy; the object's own flag stays true, which is why
  // detaching it again is enough to enable the component a second time.
  c.transform().SetParent(&off.transform());
  EXPECT_EQ(c.disables, 1);
  EXPECT_FALSE(c.gameObject().activeInHierarchy());
  EXPECT_TRUE(c.gameObject().activeSelf());
  c.transform().SetParent(nullptr);
  EXPECT_EQ(c.enables, 2);
}

// The hook lists hold only live components that override the hook.
TEST_F(LifecycleTest, HookListsHoldOnlyLiveOverridingComponents) {
  GameObject& a = CreateObject("a");
  auto& counter = a.AddComponent<Counter>();  // has Update, no FixedUpdate
  // The component is listed as soon as AddComponent returns, before any frame has run its Start.
  EXPECT_EQ(world().hookListSize(Hook::Update), 1u);
  EXPECT_EQ(world().hookListSize(Hook::FixedUpdate), 0u);
  counter.SetEnabled(false);
  EXPECT_EQ(world().hookListSize(Hook::Update), 0u);
  counter.SetEnabled(true);
  a.SetActive(false);
  EXPECT_EQ(world().hookListSize(Hook::Update), 0u);
  a.SetActive(true);
  EXPECT_EQ(world().hookListSize(Hook::Update), 1u);
  world().DestroyImmediate(a);
  EXPECT_EQ(world().hookListSize(Hook::Update), 0u);
}

// Notes where its object stood when it woke.
class PoseAtAwake : public Component {
 public:
  explicit PoseAtAwake(Journal& journal) : journal_(journal) {}
  void Awake() override {
    const Vec3 p = transform().position();
    journal_.push_back("Awake at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.z)));
  }
  void OnEnable() override { journal_.push_back("OnEnable"); }

 private:
  Journal& journal_;
};

// Builds a root with one child part offset by 1 along x, so the position that the part notes in
// Awake shows whether the root had already been placed.
class CodeTemplate : public ObjectTemplate {
 public:
  explicit CodeTemplate(Journal& journal) : journal_(journal) {}
  GameObject& Build(World& world, Transform* parent) const override {
    GameObject& root = world.CreateGameObject("made", parent);
    GameObject& part = world.CreateGameObject("part", &root.transform());
    part.transform().SetLocalPosition({1, 0, 0});
    // Attached unawakened because Build runs before Instantiate places the root: AddComponent
    // would run Awake here, too early to see the final position.
    part.AddComponentUnawakened(std::make_unique<PoseAtAwake>(journal_), HookMaskOf<PoseAtAwake>());
    return root;
  }

 private:
  Journal& journal_;
};

TEST_F(LifecycleTest, InstantiatePlacesTheCopyThenWakesItInsideTheCall) {
  CodeTemplate original(journal);
  GameObject& copy = world().Instantiate(original, {10, 0, 5}, Quat::identity);
  // The root at (10, 0, 5) plus the part's local (1, 0, 0) gives x 11 and z 5. The journal is
  // checked with no Step in between, so both hooks ran inside Instantiate.
  EXPECT_EQ(journal, (Journal{"Awake at 11,5", "OnEnable"}));
  EXPECT_EQ(copy.transform().childCount(), 1);
  GameObject& parent = CreateObject("parent");
  journal.clear();
  // This overload takes a parent and no pose: the copy sits at the parent's origin, so the part
  // wakes at its own offset, 1,0.
  GameObject& under = world().Instantiate(original, &parent.transform());
  EXPECT_EQ(under.transform().parent(), &parent.transform());
  EXPECT_EQ(journal, (Journal{"Awake at 1,0", "OnEnable"}));
}

class OnlyLate : public Component {
 public:
  void LateUpdate() override {}
};
// Overrides only OnApplicationPause itself; its LateUpdate comes from OnlyLate and must still show
// in the mask, or inherited hooks would never be called.
class DerivedLate : public OnlyLate {
 public:
  void OnApplicationPause(bool) override {}
};

TEST(HookMaskOf, FindsOverridesIncludingInheritedOnes) {
  constexpr HookMask late = HookMaskOf<OnlyLate>();
  static_assert(late.Has(Hook::LateUpdate) && !late.Has(Hook::Update));
  constexpr HookMask derived = HookMaskOf<DerivedLate>();
  static_assert(derived.Has(Hook::LateUpdate) && derived.Has(Hook::OnApplicationPause));
  static_assert(!derived.Has(Hook::Start) && !derived.Has(Hook::Awake));
  // Component's own hook bodies do not count as overrides, so its mask is empty.
  EXPECT_EQ(HookMaskOf<Component>(), HookMask{});
}

}  // namespace
}  // namespace eng::test
