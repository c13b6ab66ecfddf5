/*
 * Runs whole behaviour trees tick by tick and compares what their tasks write to a shared journal
 * with the lines expected. Each test builds an owner from JSON through the fixture, changes
 * blackboard variables or ends tasks between ticks, and calls Tick by hand, so the test decides
 * how much time passes. The cases cover guards and interruption, tasks ended from callbacks, bound
 * parameters, pausing, composites and decorators, disabling, and ticking without allocation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/data/data_error.h"
#include "tests/engine/bt/bt_test_tasks.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/world_fixture.h"

namespace eng::bt::test {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

class BehaviourTreeTest : public eng::test::WorldFixture {
 protected:
  // The journal and the last-probe pointer are shared by the tests and outlive each one, so lines
  // or a pointer left by an earlier test would otherwise leak into the next.
  void SetUp() override {
    Journal().clear();
    Probe::last = nullptr;
  }

  // Builds an object, its Walker and an owner running the given graph. The Walker goes on before
  // SetGraph, which throws if a task's agent is missing from the object. A second call makes
  // another object and moves the walker pointer to the new one.
  BehaviourTreeOwner& Owner(const std::string& graphJson) {
    GameObject& object = CreateObject("mob");
    walker = &object.AddComponent<Walker>();
    graphs_.push_back(ParseGraph(world().data(), json::parse(graphJson), "data/graphs/test.json"));
    BehaviourTreeOwner& owner = object.AddComponent<BehaviourTreeOwner>();
    owner.SetGraph(*graphs_.back());
    return owner;
  }

  Walker* walker = nullptr;

 private:
  // Keeps the parsed graphs alive for their owners, which receive them by reference. Holding
  // pointers means the vector can grow without moving a graph.
  std::vector<std::unique_ptr<BehaviourGraph>> graphs_;
};

// A reaction over an attack: the guard on "hit" outranks the running attack.
constexpr const char* kReactGraph = R"({
  "name": "React", "agent": "Test.Walker",
  "variables": [ {"name": "hit", "type": "bool"}, {"name": "busy", "type": "bool"} ],
  "root": { "type": "PrioritySelector", "children": [
    { "name": "react", "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}}},
      "type": "Test.Probe", "params": {"label": "react"} },
    { "name": "attack", "guard": {"type": "Bt.CheckBool",
        "params": {"variable": {"bind": "busy"}, "value": false}},
      "type": "Test.Probe", "params": {"label": "attack"} },
    { "type": "Test.Probe", "params": {"label": "idle"} } ] } })";

TEST_F(BehaviourTreeTest, AGuardInterruptsALowerRunningTaskAndItsOwnWhenItFails) {
  BehaviourTreeOwner& owner = Owner(kReactGraph);
  // With both variables false, "react" is refused and "attack", whose guard wants "busy" to be
  // false, starts. The second tick adds no line because a running probe logs only its start and
  // its end.
  owner.Tick(0.1f);
  owner.Tick(0.1f);
  EXPECT_EQ(Journal(), (Lines{"attack start"}));

  // The higher guard is tested again while "attack" runs, so in one tick the lower task is
  // interrupted first and "react" starts after it.
  owner.blackboard().SetBool("hit", true);
  owner.Tick(0.1f);
  EXPECT_EQ(Journal(), (Lines{"attack start", "attack interrupted", "react start"}));

  // The reaction keeps running while its guard holds; when it fails the reaction is cut and the
  // next child whose guard holds runs in the same tick.
  Journal().clear();
  owner.Tick(0.1f);
  EXPECT_TRUE(Journal().empty());
  owner.blackboard().SetBool("hit", false);
  // Closes the guard on "attack" as well; otherwise the selector would stop there instead of
  // reaching the unguarded "idle".
  owner.blackboard().SetBool("busy", true);
  owner.Tick(0.1f);
  EXPECT_EQ(Journal(), (Lines{"react interrupted", "idle start"}));
}

TEST_F(BehaviourTreeTest, AnEntryOnlyGuardKeepsItsChildWhenItsTriggerIsCleared) {
  BehaviourTreeOwner& owner = Owner(R"({
    "name": "Entry", "agent": "Test.Walker",
    "variables": [ {"name": "hit", "type": "bool"}, {"name": "stun", "type": "bool"} ],
    "root": { "type": "PrioritySelector", "children": [
      { "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "stun"}}},
        "type": "Test.Probe", "params": {"label": "stun"} },
      { "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}},
                  "recheck": false},
        "type": "Sequence", "children": [
          {"type": "Bt.SetBool", "params": {"variable": {"bind": "hit"}, "value": false}},
          {"type": "Test.Probe", "params": {"label": "react"}} ] },
      { "type": "Test.Probe", "params": {"label": "idle"} } ] } })");
  // The first tick enters the sequence, whose first step sets "hit" back to false, and starts
  // "react" in the same tick. In the next two ticks the guard would fail if it were tested again;
  // "recheck": false is what keeps the child running.
  owner.blackboard().SetBool("hit", true);
  owner.Tick(0.1f);
  owner.Tick(0.1f);
  owner.Tick(0.1f);
  EXPECT_EQ(Journal(), (Lines{"react start"})) << "the cleared trigger does not cut the reaction";
  // An entry-only guard does not shield its child from a higher one: "stun" comes first in the
  // list and still cuts the reaction.
  owner.blackboard().SetBool("stun", true);
  owner.Tick(0.1f);
  EXPECT_EQ(Journal(), (Lines{"react start", "react interrupted", "stun start"}));
}

TEST_F(BehaviourTreeTest, ATaskEndedFromACallbackEndsAtTheNextTickWithItsResult) {
  BehaviourTreeOwner& owner = Owner(R"({
    "name": "Callback", "agent": "Test.Walker",
    "root": { "type": "Sequence", "children": [
      { "type": "Test.Probe", "params": {"label": "wind-up"} },
      { "type": "Test.Probe", "params": {"label": "strike"} } ] } })");
  owner.Tick(0.1f);
  Probe* windUp = Probe::last;
  ASSERT_NE(windUp, nullptr);
  windUp->EndAction(true);  // as an animation's end callback would, between ticks
  // The stop is logged at once, inside EndAction, but the sequence does not move on until it is
  // ticked.
  EXPECT_EQ(Journal(), (Lines{"wind-up start", "wind-up stop"}));
  windUp->EndAction(false);  // a second end is ignored
  owner.Tick(0.1f);
  // "strike" starting proves that the first result, true, was kept: had the later false replaced
  // it, the sequence would have failed here.
  EXPECT_EQ(Journal(), (Lines{"wind-up start", "wind-up stop", "strike start"}));

  // A failure from a callback fails the sequence; the root starts again only at the next tick.
  Probe::last->EndAction(false);
  // Clears after EndAction, so the stop line it logs is dropped and the journal shows only what
  // the following ticks do.
  Journal().clear();
  owner.Tick(0.1f);
  EXPECT_TRUE(Journal().empty());
  owner.Tick(0.1f);
  EXPECT_EQ(Journal(), (Lines{"wind-up start"}));
}

TEST_F(BehaviourTreeTest, ABoundParameterWritesTheBlackboardAndReadsThroughAgentProperties) {
  BehaviourTreeOwner& owner = Owner(R"({
    "name": "Bound", "agent": "Test.Walker",
    "variables": [ {"name": "time", "type": "float"}, {"name": "speed", "type": "float"},
                   {"name": "done", "type": "bool"},
                   {"name": "home", "type": "vec3", "property": "home"} ],
    "root": { "type": "Sequence", "children": [
      { "type": "Test.WalkerTask", "params": {"out": {"bind": "speed"}, "clips": ["Run"]} },
      { "type": "Bt.SetBool", "params": {"variable": {"bind": "done"}, "value": true}},
      { "type": "Test.Probe", "params": {"label": "p", "seen": {"bind": "time"}} } ] } })");
  walker->speed = 4.5f;
  owner.Tick(0.25f);
  owner.Tick(0.25f);
  // The task's "out" parameter is bound to "speed", so the Walker's 4.5 arrives in the blackboard
  // variable rather than staying in the task.
  EXPECT_FLOAT_EQ(owner.blackboard().GetFloat("speed"), 4.5f);
  EXPECT_TRUE(owner.blackboard().GetBool("done"));
  EXPECT_FLOAT_EQ(owner.blackboard().GetFloat("time"), 0.25f);

  // "home" is tied to the agent's property. The value read comes from the Walker, a change there
  // shows at the next read without a tick, and a write through the blackboard lands on the Walker.
  EXPECT_EQ(owner.blackboard().GetVec3("home"), (Vec3{1, 2, 3}));
  walker->home = {7, 0, 7};
  EXPECT_EQ(owner.blackboard().GetVec3("home"), (Vec3{7, 0, 7}));
  EXPECT_TRUE(owner.blackboard().SetVec3("home", {0, 1, 0}));
  EXPECT_EQ(walker->home, (Vec3{0, 1, 0}));

  // Code writing a variable the graph did not declare, or of another kind, changes nothing.
  EXPECT_FALSE(owner.blackboard().SetBool("speed", true));
  EXPECT_FALSE(owner.blackboard().SetFloat("nothing", 1));
  // Still the 4.5 the task wrote, so the refused bool write left the float as it was.
  EXPECT_FLOAT_EQ(owner.blackboard().GetFloat("speed"), 4.5f);
}

TEST_F(BehaviourTreeTest, APausedOwnerTellsItsTasksOnceAndItsClockStandsStill) {
  BehaviourTreeOwner& owner = Owner(R"({
    "name": "Wait", "agent": "Test.Walker",
    "root": { "type": "Sequence", "children": [
      { "type": "Test.Probe", "params": {"label": "p", "ticks": 3} },
      { "type": "Bt.Wait", "params": {"waitTime": 0.5} },
      { "type": "Test.Probe", "params": {"label": "after"} } ] } })");
  owner.Tick(0.1f);
  owner.PauseBehaviour();
  // The repeated pause must not tell the task again: the journal below holds a single "p pause".
  owner.PauseBehaviour();
  // Ten ticks would add 1 s to a running clock; here it stays at the 0.1 s of the one tick before
  // the pause.
  for (int i = 0; i < 10; ++i) owner.Tick(0.1f);
  EXPECT_EQ(Journal(), (Lines{"p start", "p pause"}));
  EXPECT_NEAR(owner.clock(), 0.1, 1e-6);
  owner.ResumeBehaviour();
  owner.Tick(0.1f);
  owner.Tick(0.1f);
  owner.Tick(0.1f);  // the probe's fourth update: it ends, the wait starts
  EXPECT_EQ(Journal(), (Lines{"p start", "p pause", "p stop"}));
  // The wait began at 0.4 s on the clock, in the tick that ended the probe. Four more ticks reach
  // 0.8 s, only 0.4 s into the wait; the fifth reaches 0.9 s, which ends it and starts "after" in
  // the same tick.
  for (int i = 0; i < 4; ++i) owner.Tick(0.1f);
  EXPECT_EQ(Journal().size(), 3u) << "the wait is 0.5 s on the graph's clock";
  owner.Tick(0.1f);
  EXPECT_EQ(Journal().back(), "after start");
}

TEST_F(BehaviourTreeTest, DecoratorsAndSelectorsTable) {
  struct Case {
    const char* name;
    const char* root;
    int ticks;
    Lines journal;
  };
  // A probe with "ticks": 0 starts and stops within one tick, while one without it, such as "b",
  // is still running when its row ends. In the repeat row, two ticks use up the two rounds and the
  // third starts the finished root afresh, giving three pairs of lines. Both children of the
  // random selector carry the label "f", so the expected lines are the same whichever is picked
  // first.
  const Case cases[] = {
      {"an inverter turns a failure into success: the sequence goes on",
       R"({"type": "Sequence", "children": [
           {"type": "Inverter", "child": {"type": "Test.Probe",
               "params": {"label": "a", "ticks": 0, "result": false}}},
           {"type": "Test.Probe", "params": {"label": "b"}}]})",
       1,
       {"a start", "a stop", "b start"}},
      {"a repeated instant child runs once per tick, not again in the same one",
       R"({"type": "Repeat", "times": 2, "child":
           {"type": "Test.Probe", "params": {"label": "r", "ticks": 0}}})",
       3,
       {"r start", "r stop", "r start", "r stop", "r start", "r stop"}},
      {"a finished root starts again at the next tick",
       R"({"type": "Test.Probe", "params": {"label": "x", "ticks": 0}})",
       2,
       {"x start", "x stop", "x start", "x stop"}},
      {"a selector tries the next child when one fails, in the same tick",
       R"({"type": "PrioritySelector", "children": [
           {"type": "Test.Probe", "params": {"label": "a", "ticks": 0, "result": false}},
           {"type": "Test.Probe", "params": {"label": "b"}}]})",
       1,
       {"a start", "a stop", "b start"}},
      {"a weighted selector never runs a child of weight 0",
       R"({"type": "WeightedSelector", "weights": [0, 1], "children": [
           {"type": "Test.Probe", "params": {"label": "never", "ticks": 0}},
           {"type": "Test.Probe", "params": {"label": "w", "ticks": 0}}]})",
       3,
       {"w start", "w stop", "w start", "w stop", "w start", "w stop"}},
      {"a random selector moves on past a failing child",
       R"({"type": "RandomSelector", "children": [
           {"type": "Test.Probe", "params": {"label": "f", "ticks": 0, "result": false}},
           {"type": "Test.Probe", "params": {"label": "f", "ticks": 0, "result": false}}]})",
       1,
       {"f start", "f stop", "f start", "f stop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture and one journal, so lines of the row before have to go. Each row
    // also adds its own object, and only the new owner is ticked.
    Journal().clear();
    BehaviourTreeOwner& owner =
        Owner(std::string(R"({"name": "T", "agent": "Test.Walker", "root": )") + c.root + "}");
    for (int i = 0; i < c.ticks; ++i) owner.Tick(0.1f);
    EXPECT_EQ(Journal(), c.journal);
  }
}

TEST_F(BehaviourTreeTest, DisablingTheOwnerInterruptsTheRunningTask) {
  BehaviourTreeOwner& owner = Owner(kReactGraph);
  owner.Tick(0.1f);
  // The interruption comes from the deactivation itself; no tick follows it.
  owner.gameObject().SetActive(false);
  EXPECT_EQ(Journal(), (Lines{"attack start", "attack interrupted"}));
}

TEST_F(BehaviourTreeTest, AWarmTreeTicksWithoutAllocating) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  BehaviourTreeOwner& owner = Owner(R"({
    "name": "Warm", "agent": "Test.Walker",
    "variables": [ {"name": "hit", "type": "bool"}, {"name": "t", "type": "float"} ],
    "root": { "type": "PrioritySelector", "children": [
      { "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}}},
        "type": "Bt.SetBool", "params": {"variable": {"bind": "hit"}, "value": false} },
      { "type": "RandomSelector", "children": [
        { "type": "Bt.Wait", "params": {"waitTime": 0.3} },
        { "type": "Bt.SetFloat", "params": {"variable": {"bind": "t"}, "value": 2} } ] } ] } })");
  // Warm-up outside the count, so that memory taken while the tree first runs is not held against
  // it; only the steady state has to be free of allocations.
  for (int i = 0; i < 50; ++i) owner.Tick(0.1f);
  eng::test::StartCountingAllocations();
  for (int i = 0; i < 200; ++i) {
    // Happens on 29 of the 200 ticks (0, 7, up to 196). The guarded child then outranks whatever
    // runs below and clears "hit" itself, so the count also covers interruptions. The gap leaves
    // room for a wait of 0.3 s, about three ticks, to finish undisturbed.
    if (i % 7 == 0) owner.blackboard().SetBool("hit", true);
    owner.Tick(0.1f);
  }
  EXPECT_EQ(eng::test::StopCountingAllocations(), 0);
}

}  // namespace
}  // namespace eng::bt::test
