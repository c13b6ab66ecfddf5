// A graph calling a named operation of its object: the argument reaches every component that
// offers it, and a name nothing offers fails the task with a warning.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/named_ops.h"
#include "tests/support/world_fixture.h"

namespace eng::bt::test {
namespace {

// Keeps the argument of each call in order, so a test sees both how often the operation ran and
// what it was handed.
class Bell : public Component {
  SF_TYPE(Bell)
 public:
  std::vector<bool> rung;
  void Ring(bool loud) { rung.push_back(loud); }
};

class CallTaskTest : public eng::test::WorldFixture {
 protected:
  BehaviourTreeOwner& Owner(const std::string& call, GameObject& object) {
    // The call is spliced in as the first step of the first sequence. If it succeeds, "ok" is set;
    // if it fails, the selector falls through to the second branch, which sets "failed". The waits
    // of 100 keep either branch running well past the single tick of 0.1, so the tree does not
    // finish and start over.
    graphs_.push_back(ParseGraph(world().data(),
                                 nlohmann::json::parse(R"({"name": "Call", "agent": "Eng.Component",
        "variables": [{"name": "ok", "type": "bool"}, {"name": "failed", "type": "bool"}],
        "root": {"type": "PrioritySelector", "children": [
          {"type": "Sequence", "children": [)" + call + R"(,
            {"type": "Bt.SetBool", "params": {"variable": {"bind": "ok"}, "value": true}},
            {"type": "Bt.Wait", "params": {"waitTime": 100}}]},
          {"type": "Sequence", "children": [
            {"type": "Bt.SetBool", "params": {"variable": {"bind": "failed"}, "value": true}},
            {"type": "Bt.Wait", "params": {"waitTime": 100}}]}]}})"),
                                 "data/graphs/call.json"));
    BehaviourTreeOwner& owner = object.AddComponent<BehaviourTreeOwner>();
    owner.SetGraph(*graphs_.back());
    return owner;
  }

 private:
  // Owns the graphs for the life of the fixture, because each owner is given a reference to one.
  // Growing the vector moves only the pointers, so those references hold.
  std::vector<std::unique_ptr<BehaviourGraph>> graphs_;
};

TEST_F(CallTaskTest, TheArgumentReachesEveryComponentOfferingTheOperation) {
  struct Case {
    const char* call;
    std::vector<bool> rung;
    bool ok;
  };
  // Leaving the argument out rings with false, while an unknown name must leave the bell
  // untouched.
  const Case cases[] = {
      {R"({"type": "Bt.Call", "params": {"operation": "Ring", "argument": true}})", {true}, true},
      {R"({"type": "Bt.Call", "params": {"operation": "Ring"}})", {false}, true},
      {R"({"type": "Bt.Call", "params": {"operation": "Knock", "argument": true}})", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // One fixture serves all the cases, so a warning left by an earlier one would spoil the log
    // check below.
    log().Clear();
    GameObject& door = CreateObject("door");
    Bell& bell = door.AddComponent<Bell>();
    BehaviourTreeOwner& owner = Owner(c.call, door);
    owner.Tick(0.1f);
    EXPECT_EQ(bell.rung, c.rung);
    EXPECT_EQ(owner.blackboard().GetBool("ok"), c.ok);
    EXPECT_EQ(owner.blackboard().GetBool("failed"), !c.ok);
    EXPECT_EQ(log().Contains("offers operation 'Knock'"), !c.ok);
  }
}

TEST_F(CallTaskTest, AGraphWithoutTheOperationNameIsADataError) {
  GameObject& door = CreateObject("door");
  door.AddComponent<Bell>();
  // The exception comes out of Owner itself, so the mistake shows while the graph is being set up,
  // before any tick.
  EXPECT_THROW(Owner(R"({"type": "Bt.Call", "params": {"argument": true}})", door), std::exception);
}

}  // namespace
}  // namespace eng::bt::test

SF_REGISTER(eng::bt::test::Bell, "Test.Bell", SF_BASES(eng::Component));
SF_OPERATIONS(eng::bt::test::Bell, eng::Component, eng::op("Ring", &eng::bt::test::Bell::Ring))
