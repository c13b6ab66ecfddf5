// Timed routines: waits, nesting, stopping, and what deactivation, disabling and destruction do.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/named_ops.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/alloc_counter.h"

namespace eng::test {
namespace {

using RoutineTest = JournalTest;

// A component whose routines and delayed calls count how often they got to run.
class Worker : public Component {
 public:
  int ticks = 0;
  int invoked = 0;
  int* afterDeath = nullptr;  // written by a routine that must never resume after destruction

  Routine TickEveryFrame() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
  Routine WaitGame(float seconds, int& done) {
    co_await Seconds{seconds};
    ++done;
  }
  Routine WaitReal(float seconds, int& done) {
    co_await RealSeconds{seconds};
    ++done;
  }
  Routine Suspended() {
    co_await Seconds{100};
    if (afterDeath) ++*afterDeath;
  }
  void Bump() { ++invoked; }
};

SF_OPERATIONS(eng::test::Worker, eng::Component, op("Bump", &Worker::Bump))

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWait) {
  auto& w = CreateObject("w").AddComponent<Worker>();
  int done = 0;
  w.StartRoutine(w.WaitGame(0, done));
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealWaitsRun) {
  auto& w = CreateObject("w").AddComponent<Worker>();
  int game = 0;
  int real = 0;
  w.StartRoutine(w.WaitGame(0.5f, game));
  w.StartRoutine(w.WaitReal(0.5f, real));
  Time::SetTimeScale(world(), 0);
  StepSeconds(2);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(world(), 1);
  StepSeconds(0.45f);
  EXPECT_EQ(game, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(game, 1);
}

// A wait ends on the frame whose clock reaches it, at any frame rate: the clocks add float
// deltas, and an exact comparison once slept one frame too many.
struct WakeCase {
  int framesPerSecond;
  float seconds;
  int frames;
};

class WakeFrameTest : public JournalTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeFrameTest, WaitsWakeOnTheFrameThatReachesTheirTime) {
  const WakeCase& c = GetParam();
  SetFrameDelta(1.0f / static_cast<float>(c.framesPerSecond));
  auto& w = CreateObject("w").AddComponent<Worker>();
  int game = 0;
  int real = 0;
  int rounds = 0;
  w.StartRoutine(w.WaitGame(c.seconds, game));
  w.StartRoutine(w.WaitReal(c.seconds, real));
  w.StartRoutine([](float seconds, int& count) -> Routine {
    for (;;) {
      co_await RealSeconds{seconds};
      ++count;
    }
  }(c.seconds, rounds));
  Step(c.frames - 1);
  EXPECT_EQ(game + real, 0);
  Step();
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
  Step(c.frames * 9);
  EXPECT_EQ(rounds, 10);  // a repeated wait keeps its pace
}

INSTANTIATE_TEST_SUITE_P(Rates, WakeFrameTest,
                         ::testing::Values(WakeCase{50, 0.1f, 5}, WakeCase{60, 0.1f, 6},
                                           WakeCase{30, 0.1f, 3}, WakeCase{50, 0.02f, 1},
                                           WakeCase{60, 0.25f, 15}, WakeCase{50, 1, 50}));

// What each way of switching a component off does to its routines and delayed calls.
struct SwitchOffCase {
  const char* label;
  void (*switchOff)(Component& c, GameObject& parent);
  bool routineRuns;
  bool invokeRuns;
};

// A routine resumed from a wait list starts enough others to grow the task table; the routines
// still waiting in the same list keep running.
class Spawner : public Component {
 public:
  int started = 0;
  Routine StartManyAfterAFrame(Worker& worker, int count) {
    co_await NextFrame{};
    for (int i = 0; i < count; ++i) {
      worker.StartRoutine(worker.TickEveryFrame());
      ++started;
    }
  }
};

TEST_F(RoutineTest, RoutinesStartedWhileAWaitListIsWalkedLeaveTheOthersWaiting) {
  auto& w = CreateObject("w").AddComponent<Worker>();
  auto& spawner = CreateObject("spawner").AddComponent<Spawner>();
  spawner.StartRoutine(spawner.StartManyAfterAFrame(w, 64));
  for (int i = 0; i < 8; ++i) w.StartRoutine(w.TickEveryFrame());
  Step(3);
  EXPECT_EQ(spawner.started, 64);
  const int ticks = w.ticks;
  Step();
  EXPECT_EQ(w.ticks - ticks, 8 + 64);
}

TEST_F(RoutineTest, SwitchingOffStopsRoutinesOnlyWhenTheObjectDeactivates) {
  const SwitchOffCase cases[] = {
      {"disable component", [](Component& c, GameObject&) { c.SetEnabled(false); }, true, true},
      {"deactivate object", [](Component& c, GameObject&) { c.gameObject().SetActive(false); },
       false, true},
      {"deactivate parent", [](Component&, GameObject& p) { p.SetActive(false); }, false, true},
  };
  for (const SwitchOffCase& k : cases) {
    SCOPED_TRACE(k.label);
    GameObject& parent = CreateObject("parent");
    auto& w = CreateObject("w", &parent).AddComponent<Worker>();
    w.StartRoutine(w.TickEveryFrame());
    w.Invoke("Bump", 0.1f);
    Step();
    const int ticksBefore = w.ticks;
    k.switchOff(w, parent);
    StepSeconds(0.2f);
    EXPECT_EQ(w.ticks > ticksBefore, k.routineRuns);
    EXPECT_EQ(w.invoked, k.invokeRuns ? 1 : 0);
    // Switching back on does not bring a stopped routine back.
    w.SetEnabled(true);
    parent.SetActive(true);
    w.gameObject().SetActive(true);
    const int ticksAfter = w.ticks;
    Step(2);
    EXPECT_EQ(w.ticks > ticksAfter, k.routineRuns);
    world().DestroyImmediate(parent);
  }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  auto& w = CreateObject("sleeper").AddComponent<Worker>();
  w.gameObject().SetActive(false);
  const RoutineHandle h = w.StartRoutine(w.TickEveryFrame());
  EXPECT_FALSE(h);
  EXPECT_TRUE(log().Contains("'sleeper' is inactive"));
  EXPECT_EQ(world().routines().taskCount(), 0);
}

TEST_F(RoutineTest, DestroyedOwnersRoutinesAndDelayedCallsNeverRunAgain) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    int resumed = 0;
    GameObject& object = CreateObject("doomed");
    auto& w = object.AddComponent<Worker>();
    w.afterDeath = &resumed;
    w.StartRoutine(w.Suspended());
    w.StartRoutine(w.TickEveryFrame());
    w.InvokeRepeating("Bump", 0, 0.05f);
    Step();
    Ref<Worker> ref(w);
    Ref<GameObject> objectRef(object);
    if (immediate) {
      world().DestroyImmediate(object);
    } else {
      world().Destroy(object);
      EXPECT_TRUE(ref);  // still there for the rest of the frame
      Step();
    }
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(world().routines().taskCount(), 0);
    EXPECT_EQ(world().invokes().pendingCount(), 0);
    Time::SetTimeScale(world(), 1000);
    Step(10);
    Time::SetTimeScale(world(), 1);
    EXPECT_EQ(resumed, 0);
  }
}

class SelfDestroyer : public Component {
 public:
  int after = 0;
  Routine DieInside() {
    co_await NextFrame{};
    world().DestroyImmediate(gameObject());
    co_await NextFrame{};  // must never come back from here
    ++after;
  }
};

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectStopsAtItsNextWait) {
  auto& s = CreateObject("s").AddComponent<SelfDestroyer>();
  Ref<SelfDestroyer> ref(s);
  s.StartRoutine(s.DieInside());
  Step(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world().routines().taskCount(), 0);
}

class Nester : public Component {
 public:
  Journal* journal = nullptr;
  Routine Inner(int n) {
    journal->push_back("inner " + std::to_string(n) + " begins");
    co_await NextFrame{};
    journal->push_back("inner " + std::to_string(n) + " ends");
  }
  Routine Outer() {
    journal->push_back("outer begins");
    co_await Inner(1);
    co_await Inner(2);
    journal->push_back("outer ends");
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  }
  Routine OuterOfThrowing() {
    co_await Throws();
    journal->push_back("outer went on");
  }
};

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParentInOrder) {
  auto& n = CreateObject("n").AddComponent<Nester>();
  n.journal = &journal;
  n.StartRoutine(n.Outer());
  EXPECT_EQ(journal, (Journal{"outer begins", "inner 1 begins"}));
  Step();
  EXPECT_EQ(journal.back(), "inner 2 begins");
  Step();
  EXPECT_EQ(journal, (Journal{"outer begins", "inner 1 begins", "inner 1 ends", "inner 2 begins",
                              "inner 2 ends", "outer ends"}));
  EXPECT_EQ(world().routines().taskCount(), 0);
}

TEST_F(RoutineTest, StoppingAParentSuspendedInANestedRoutineFreesBoth) {
  auto& n = CreateObject("n").AddComponent<Nester>();
  n.journal = &journal;
  const RoutineHandle h = n.StartRoutine(n.Outer());
  EXPECT_TRUE(world().routines().IsRunning(h));
  n.StopRoutine(h);
  EXPECT_FALSE(world().routines().IsRunning(h));
  Step(3);
  EXPECT_EQ(journal, (Journal{"outer begins", "inner 1 begins"}));
}

TEST_F(RoutineTest, AnExceptionStopsTheWholeRoutineWithAnError) {
  auto& n = CreateObject("thrower").AddComponent<Nester>();
  n.journal = &journal;
  n.StartRoutine(n.OuterOfThrowing());
  Step(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log().Contains("bad step"));
  EXPECT_TRUE(log().Contains("'thrower'"));
  EXPECT_EQ(world().routines().taskCount(), 0);
}

class Waiter : public Component {
 public:
  bool open = false;
  int passed = 0;
  int fixedPassed = 0;
  Routine UntilOpen() {
    co_await Until{[this] { return open; }};
    ++passed;
    co_await While{[this] { return open; }};
    ++passed;
  }
  Routine FixedSteps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFixedStep{};
      ++fixedPassed;
    }
  }
};

TEST_F(RoutineTest, UntilAndWhileFollowTheirPredicate) {
  auto& w = CreateObject("w").AddComponent<Waiter>();
  w.StartRoutine(w.UntilOpen());
  Step(3);
  EXPECT_EQ(w.passed, 0);
  w.open = true;
  Step();
  EXPECT_EQ(w.passed, 1);
  Step(2);
  EXPECT_EQ(w.passed, 1);
  w.open = false;
  Step();
  EXPECT_EQ(w.passed, 2);
}

// Waits whose predicates read state the routine owns: a shared token (counted) and a string too
// long to sit in the string itself, kept in the frame and captured by reference. Three captures
// are too many for the function wrapper's own room, so the predicate lives on the heap: each must
// be freed exactly once, whether the wait ends or the routine is stopped while waiting.
class CapturingWaiter : public Component {
 public:
  bool open = false;
  int passed = 0;
  Routine WaitUntil(std::shared_ptr<int> token, std::string name) {
    co_await Until{[this, &token, &name] { return open && *token == 7 && name.size() > 32; }};
    ++passed;
  }
  Routine WaitWhile(std::shared_ptr<int> token, std::string name) {
    co_await While{[this, &token, &name] { return !open || *token != 7 || name.empty(); }};
    ++passed;
  }
};

// A predicate that owns memory is refused where it is written (see WaitPredicate).
constexpr auto kOwning = [name = std::string()] { return name.empty(); };
static_assert(!std::is_constructible_v<Until, decltype(kOwning)>);
static_assert(!std::is_constructible_v<While, decltype(kOwning)>);
static_assert(std::is_constructible_v<Until, bool (*)()>);

TEST_F(RoutineTest, PredicatesReadingTheFramesStateAreFreedOnceWhenTheWaitEndsOrIsStopped) {
  using Start = Routine (CapturingWaiter::*)(std::shared_ptr<int>, std::string);
  const struct {
    const char* name;
    Start start;
    bool stopWhileWaiting;
  } cases[] = {
      {"Until, passes", &CapturingWaiter::WaitUntil, false},
      {"While, passes", &CapturingWaiter::WaitWhile, false},
      {"Until, stopped", &CapturingWaiter::WaitUntil, true},
      {"While, stopped", &CapturingWaiter::WaitWhile, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto token = std::make_shared<int>(7);
    auto& w = CreateObject("w").AddComponent<CapturingWaiter>();
    w.StartRoutine((w.*c.start)(token, std::string(48, 'n')));
    Step(2);
    EXPECT_EQ(w.passed, 0);
    EXPECT_EQ(token.use_count(), 2) << "the waiting routine's frame holds one share";
    if (c.stopWhileWaiting) {
      w.StopAllRoutines();
    } else {
      w.open = true;
      Step();
      EXPECT_EQ(w.passed, 1);
    }
    EXPECT_EQ(world().routines().taskCount(), 0);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 7);
  }
}

TEST_F(RoutineTest, NextFixedStepResumesOncePerFixedStep) {
  auto& w = CreateObject("w").AddComponent<Waiter>();
  w.StartRoutine(w.FixedSteps(100));
  SetFrameDelta(0.1f);  // five fixed steps a frame
  Step(2);
  EXPECT_EQ(w.fixedPassed, 10);
}

TEST_F(RoutineTest, StopAllRoutinesLeavesOtherComponentsAlone) {
  auto& a = CreateObject("a").AddComponent<Worker>();
  auto& b = CreateObject("b").AddComponent<Worker>();
  a.StartRoutine(a.TickEveryFrame());
  a.StartRoutine(a.TickEveryFrame());
  b.StartRoutine(b.TickEveryFrame());
  a.StopAllRoutines();
  Step(2);
  EXPECT_EQ(a.ticks, 0);
  EXPECT_EQ(b.ticks, 2);
}

// Routines of every kind of wait, some ending on the way: once the first frame has run, the
// frames after resume, requeue and retire them without touching the heap.
class Mixer : public Component {
 public:
  int ends = 0;
  Routine EveryFrame() {
    for (;;) co_await NextFrame{};
  }
  Routine EveryEndOfFrame() {
    for (;;) co_await EndOfFrame{};
  }
  Routine EveryFixedStep() {
    for (;;) co_await NextFixedStep{};
  }
  Routine EndsAfter(float seconds) {
    co_await Seconds{seconds};
    ++ends;
  }
};

TEST_F(RoutineTest, WarmFramesOfWaitingAndEndingRoutinesAllocateNothing) {
  if (!CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  auto& m = CreateObject("m").AddComponent<Mixer>();
  for (int i = 0; i < 9; ++i) m.StartRoutine(m.EveryFrame());
  m.StartRoutine(m.EveryEndOfFrame());
  m.StartRoutine(m.EveryFixedStep());
  for (int i = 0; i < 6; ++i) m.StartRoutine(m.EndsAfter(0.1f * static_cast<float>(i + 1)));
  Step();
  StartCountingAllocations();
  Step(60);
  EXPECT_EQ(StopCountingAllocations(), 0);
  EXPECT_EQ(m.ends, 6);
}

}  // namespace
}  // namespace eng::test
