/*
 * Fills a queue of pedestrians once in Start and lends them out: GetNPC takes from the front and
 * ReturnNPC adds at the end, so the one longest in the queue goes first. A borrower must return
 * each pedestrian once; a second return would queue it twice and lend it to two borrowers.
 */
#include "game/city/pedestrians/npc_pool.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "game/city/pedestrians/city_density.h"

namespace game {

void NPCPool::Awake() {
  eng::InstanceSlotOf<NPCPool>(world()).TakeLatest(*this);
  // Settled here because Start reads it; the default density gives 0.5 x 60 = 30 pedestrians.
  npcsCount = StoredCityDensityCount(world(), kMostPedestrians);
}

void NPCPool::OnDestroy() { eng::ReleaseInstance(world(), *this); }

// Relative to the pool, since callers set it as a local position: a square 280 on a side at the
// pool's own height.
eng::Vec3 NPCPool::RandomSpot() {
  eng::Random& random = world().random();
  const float x = random.Range(-kPoolArea, kPoolArea);
  const float z = random.Range(-kPoolArea, kPoolArea);
  return {x, 0, z};
}

void NPCPool::Start() {
  if (npcsCount > 0 && !prefab) {
    eng::Log::Error("NPCPool on \"" + gameObject().name() +
                    "\": prefab is not set; no pedestrians");
    return;
  }
  npcsAvailable.reserve(static_cast<std::size_t>(npcsCount));
  for (int i = 0; i < npcsCount; ++i) {
    eng::GameObject* made = eng::Templates::Instantiate(world(), prefab, transform().position(),
                                                        eng::Quat::identity, &transform());
    if (!made) return;  // the template library said why
    NPCController* npc = made->GetComponent<NPCController>();
    if (!npc) {
      eng::Log::Error("NPCPool on \"" + gameObject().name() + "\": prefab \"" + prefab.name() +
                      "\" has no NPCController; no pedestrians");
      world().Destroy(*made);
      return;
    }
    // Every copy is the same template: the first one speaks for them all.
    if (i == 0) {
      if (const std::string problem = npc->ClipProblem(); !problem.empty()) {
        throw eng::DataError("NPCPool on \"" + gameObject().name() + "\": template \"" +
                             prefab.name() + "\": Game.NPCController of '" + made->name() +
                             "': " + problem);
      }
    }
    made->transform().SetLocalPosition(RandomSpot());
    npcsAvailable.emplace_back(npc);
    if (auto* agent = made->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
  }
}

NPCController* NPCPool::GetNPC() {
  while (!npcsAvailable.empty()) {
    NPCController* npc = npcsAvailable.front().Get();
    // Taken off before the null check, so a dead reference leaves the queue and the loop moves on.
    npcsAvailable.erase(npcsAvailable.begin());
    if (!npc) continue;  // destroyed by something else meanwhile
    // Its agent stays off until the pedestrian has been placed on its sidewalk: switched on
    // here, it would look for the mesh where the pool keeps it.
    if (auto* agent = npc->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
    // Switching it on picks a new skin, in NPCController::OnEnable.
    npc->gameObject().SetActive(true);
    return npc;
  }
  return nullptr;
}

void NPCPool::ReturnNPC(NPCController& npc) {
  // With no waypoint NPCController::Update returns at once; a speed of 0 leaves the agent's speed
  // as it was until the next borrower sets one.
  npc.SetWaypoint(nullptr, true, 0);
  npcsAvailable.emplace_back(npc);
  npc.transform().SetLocalPosition(RandomSpot());
  if (eng::NavMeshAgent* agent = npc.agent.Get()) agent->SetEnabled(false);
  npc.gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::NPCPool, "Game.NPCPool", SF_BASES(eng::Component));
