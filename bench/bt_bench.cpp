// Behaviour trees of a street fight: 64 enemies whose graphs check their reactions above an
// attack cycle, ticked as one frame. The budget is 0.3 ms a frame for all of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {
namespace {

constexpr int kEnemies = 64;

// The shape of a mob's graph: three guarded reactions, then wait, wind up, strike, cool down.
constexpr const char* kMobGraph = R"({
  "name": "BenchMob", "agent": "Eng.BehaviourTreeOwner",
  "variables": [ {"name": "hit", "type": "bool"}, {"name": "webbed", "type": "bool"},
                 {"name": "electrocuted", "type": "bool"}, {"name": "dodged", "type": "bool"},
                 {"name": "attackCooldown", "type": "float"}, {"name": "reach", "type": "float"} ],
  "root": { "type": "PrioritySelector", "children": [
    { "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}}},
      "type": "Sequence", "children": [
        {"type": "Bt.SetBool", "params": {"variable": {"bind": "hit"}, "value": false}},
        {"type": "Bt.Wait", "params": {"waitTime": 0.4}} ] },
    { "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "webbed"}}},
      "type": "Bt.Wait", "params": {"waitTime": 1} },
    { "guard": {"type": "Bt.CheckBool", "params": {"variable": {"bind": "electrocuted"}}},
      "type": "Bt.Wait", "params": {"waitTime": 1} },
    { "type": "Sequence", "children": [
        {"type": "Bt.Wait", "params": {"waitTime": {"bind": "attackCooldown"}}},
        {"type": "Bt.CheckFloat", "params": {"variable": {"bind": "reach"},
                                             "compare": "Less", "value": 2}},
        {"type": "Bt.Wait", "params": {"waitTime": 0.6}},
        {"type": "Inverter", "child": {"type": "Bt.CheckBool",
                                        "params": {"variable": {"bind": "dodged"}}}},
        {"type": "Bt.SetFloat", "params": {"variable": {"bind": "attackCooldown"},
                                           "value": 1.5}} ] } ] } })";

void BM_BehaviourTrees64(benchmark::State& state) {
  World world;
  const std::unique_ptr<bt::BehaviourGraph> graph =
      bt::ParseGraph(world.data(), nlohmann::json::parse(kMobGraph), "bench");
  std::vector<bt::BehaviourTreeOwner*> owners;
  for (int i = 0; i < kEnemies; ++i) {
    GameObject& mob = world.CreateGameObject("mob");
    bt::BehaviourTreeOwner& owner = mob.AddComponent<bt::BehaviourTreeOwner>();
    owner.SetGraph(*graph);
    owner.blackboard().SetFloat("reach", static_cast<float>(i % 4));
    owners.push_back(&owner);
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kEnemies; ++i) {
      // A few hits land each frame, as in a busy fight.
      if ((frame + i) % 23 == 0) owners[i]->blackboard().SetBool("hit", true);
      owners[i]->Tick(1.0f / 60.0f);
    }
  }
  state.SetItemsProcessed(state.iterations() * kEnemies);
}
BENCHMARK(BM_BehaviourTrees64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng
