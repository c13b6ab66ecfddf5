// Delayed calls and calls by name.
#include "engine/core/named_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

using NamedOpsTest = WorldFixture;

// Each operation leaves its trace in a field of its own. The starting value of -1 differs from the
// 0 that a missing argument passes, so a call with the default can be told from no call.
class Spawner : public Component {
 public:
  int phases = 0;
  int lastInt = -1;
  float lastFloat = -1;
  bool lastBool = false;
  std::string lastText;
  GameObject* lastObject = nullptr;

  void SpawnPhase() { ++phases; }
  void SetCount(int n) { lastInt = n; }
  void SetScale(float s) { lastFloat = s; }
  void SetFlag(bool b) { lastBool = b; }
  void Say(const std::string& text) { lastText = text; }
  void Target(GameObject* o) { lastObject = o; }
  virtual void Special() { lastText = "base"; }
};

class EliteSpawner : public Spawner {
 public:
  int rallies = 0;
  void Rally() { ++rallies; }
  void Special() override { lastText = "elite"; }
};

// Has no operation list of its own, so names are looked up in the list of its nearest listed base,
// EliteSpawner, and from there in Spawner's.
class UnlistedSpawner : public EliteSpawner {};

// The second argument names the base type whose operations are offered too; that link is how Rally
// and SpawnPhase are both reachable on an EliteSpawner.
SF_OPERATIONS(eng::test::Spawner, eng::Component, op("SpawnPhase", &Spawner::SpawnPhase),
              op("SetCount", &Spawner::SetCount), op("SetScale", &Spawner::SetScale),
              op("SetFlag", &Spawner::SetFlag), op("Say", &Spawner::Say),
              op("Target", &Spawner::Target), op("Special", &Spawner::Special))
SF_OPERATIONS(eng::test::EliteSpawner, eng::test::Spawner, op("Rally", &EliteSpawner::Rally))

TEST_F(NamedOpsTest, InvokeRunsAfterItsDelayInGameTime) {
  auto& s = CreateObject("s").AddComponent<Spawner>();
  s.Invoke("SpawnPhase", 0.5f);
  EXPECT_TRUE(s.IsInvoking("SpawnPhase"));
  // Stops at 0.45, short of the 0.5 delay; the next 0.1 passes it. The call is spent after one
  // run, so another full second adds nothing.
  StepSeconds(0.45f);
  EXPECT_EQ(s.phases, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(s.phases, 1);
  EXPECT_FALSE(s.IsInvoking("SpawnPhase"));
  StepSeconds(1);
  EXPECT_EQ(s.phases, 1);
}

TEST_F(NamedOpsTest, InvokeRepeatingFiresEachPeriodUntilCancelled) {
  auto& s = CreateObject("s").AddComponent<Spawner>();
  s.InvokeRepeating("SpawnPhase", 0.1f, 0.25f);
  StepSeconds(1.0f);  // at 0.1, 0.35, 0.6, 0.85
  // The fifth call would be due at 1.1, just past the second that was stepped.
  EXPECT_EQ(s.phases, 4);
  s.CancelInvoke("SpawnPhase");
  EXPECT_FALSE(s.IsInvoking());
  StepSeconds(1.0f);
  EXPECT_EQ(s.phases, 4);
}

TEST_F(NamedOpsTest, CancelInvokeWithoutNameCancelsOnlyThisComponentsCalls) {
  auto& a = CreateObject("a").AddComponent<Spawner>();
  auto& b = CreateObject("b").AddComponent<EliteSpawner>();
  a.Invoke("SpawnPhase", 0.1f);
  b.Invoke("SpawnPhase", 0.1f);
  b.Invoke("Rally", 0.1f);
  // Both components wait on the same operation name, so a cancel that matched by name alone would
  // also take a's call.
  b.CancelInvoke();
  StepSeconds(0.2f);
  EXPECT_EQ(a.phases, 1);
  EXPECT_EQ(b.phases, 0);
  EXPECT_EQ(b.rallies, 0);
}

TEST_F(NamedOpsTest, UnknownOrUnfitOperationWarnsAndRunsNothing) {
  auto& s = CreateObject("s").AddComponent<Spawner>();
  s.Invoke("SpwanPhase", 0);
  EXPECT_TRUE(log().Contains("eng::test::(anonymous namespace)::Spawner"));
  EXPECT_TRUE(log().Contains("'SpwanPhase'"));
  s.Invoke("SetCount", 0);  // takes an argument, which a delayed call cannot pass
  s.InvokeRepeating("SpawnPhase", 0, 0);
  // One warning each for the unlisted name, the operation that needs an argument, and the repeat
  // with a period of zero. All three are refused when scheduled, so nothing is left pending.
  EXPECT_EQ(log().Count(LogLevel::Warning), 3u);
  EXPECT_EQ(world().invokes().pendingCount(), 0);
  Step(3);
  EXPECT_EQ(s.phases, 0);
  EXPECT_EQ(s.lastInt, -1);
}

TEST_F(NamedOpsTest, DerivedTypesOfferTheirOwnAndTheirBasesOperations) {
  auto& elite = CreateObject("e").AddComponent<UnlistedSpawner>();
  elite.Invoke("Rally", 0);
  elite.Invoke("SpawnPhase", 0);
  Step();
  EXPECT_EQ(elite.rallies, 1);
  EXPECT_EQ(elite.phases, 1);
  // A virtual operation listed by the base calls the override.
  world().CallOperation(elite.gameObject(), "Special");
  // The list stores a pointer to the virtual Spawner::Special, and calling through a member
  // pointer dispatches on the object's real type.
  EXPECT_EQ(elite.lastText, "elite");
}

TEST_F(NamedOpsTest, CallOperationConvertsTheArgumentOrRefusesIt) {
  GameObject& target = CreateObject("target");
  struct Case {
    const char* op;
    OpArg arg;
    bool called;
  };
  // Widening is accepted and narrowing is not: an int 4 fits SetScale's float, while 2.5 is
  // refused for SetCount instead of being cut to 2. An int is not turned into text for Say either.
  const Case cases[] = {
      {"SetCount", OpArg{3}, true},
      {"SetCount", OpArg{}, true},  // a missing argument passes the default
      {"SetCount", OpArg{2.5f}, false},
      {"SetScale", OpArg{4}, true},  // int widens to float
      {"SetScale", OpArg{std::string("x")}, false},
      {"SetFlag", OpArg{true}, true},
      {"Say", OpArg{std::string("hello")}, true},
      {"Say", OpArg{1}, false},
      {"Target", OpArg{static_cast<Object*>(&target)}, true},
      {"SpawnPhase", OpArg{7}, true},  // an operation without parameter ignores the argument
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.op);
    auto& s = CreateObject("s").AddComponent<Spawner>();
    // Cleared for each case, so the count below covers this one call: a refusal must give exactly
    // one warning and an accepted call none.
    log().Clear();
    EXPECT_EQ(world().CallOperation(s.gameObject(), k.op, k.arg), k.called ? 1 : 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), k.called ? 0u : 1u);
    // Removes this case's object, so that cases do not pile up components in the shared world.
    world().DestroyImmediate(s.gameObject());
  }
}

TEST_F(NamedOpsTest, CallOperationReachesEveryComponentOfTheObject) {
  GameObject& o = CreateObject("o");
  auto& a = o.AddComponent<Spawner>();
  auto& b = o.AddComponent<EliteSpawner>();
  // The result is the number of components that ran the operation, here both. EliteSpawner does
  // not list SetCount itself and answers through its base's list.
  EXPECT_EQ(world().CallOperation(o, "SetCount", OpArg{5}), 2);
  EXPECT_EQ(a.lastInt, 5);
  EXPECT_EQ(b.lastInt, 5);
  EXPECT_EQ(world().CallOperation(o, "Missing"), 0);
  EXPECT_TRUE(log().Contains("'Missing'"));
}

TEST_F(NamedOpsTest, DelayedCallsSurviveDeactivationButNotDestruction) {
  auto& kept = CreateObject("kept").AddComponent<Spawner>();
  auto& gone = CreateObject("gone").AddComponent<Spawner>();
  // Watches the component through a Ref, since the plain reference dangles once the object is
  // destroyed and must not be read after the step.
  Ref<Spawner> goneRef(gone);
  kept.Invoke("SpawnPhase", 0.1f);
  gone.Invoke("SpawnPhase", 0.1f);
  kept.gameObject().SetActive(false);
  // Destroy takes effect at the end of the next frame, before the 0.1 delay is up, so the pending
  // call goes with its owner. The deactivated object's call still runs.
  world().Destroy(gone.gameObject());
  StepSeconds(0.2f);
  EXPECT_EQ(kept.phases, 1);
  EXPECT_FALSE(goneRef);
}

}  // namespace
}  // namespace eng::test
