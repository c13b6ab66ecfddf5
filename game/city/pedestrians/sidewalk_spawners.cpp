/*
 * Turns each child of the builder's "SidewalkLoops" into a spawner object below this one, carrying
 * a Route linked from the loop's nodes and an NPCSpawner that uses it. After Start the spawners
 * run by themselves.
 */
#include "game/city/pedestrians/sidewalk_spawners.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/city/city_builder.h"
#include "game/city/pedestrians/npc_spawner.h"
#include "game/city/route/route.h"

namespace game {

void SidewalkSpawners::Start() {
  const CityBuilder* builder = city.Get();
  eng::Transform* loops = builder ? builder->transform().Find("SidewalkLoops") : nullptr;
  if (!loops) {
    eng::Log::Error("SidewalkSpawners on \"" + gameObject().name() +
                    "\": city has no sidewalk loops; no pedestrians walk");
    return;
  }
  for (int i = 0; i < loops->childCount(); ++i) {
    eng::Transform& loop = loops->GetChild(i);
    eng::Vec3 middle;
    for (int n = 0; n < loop.childCount(); ++n) middle = middle + loop.GetChild(n).position();
    // The average of the nodes: x values 0, 0, 10 and 10 give 20 / 4 = 5. A loop without nodes
    // skips the division by zero.
    if (loop.childCount() > 0) middle = middle * (1.0f / static_cast<float>(loop.childCount()));
    eng::GameObject& spawner =
        world().CreateGameObject("Spawner_" + std::to_string(i), &transform());
    spawner.transform().SetPosition(middle);
    Route& route = spawner.AddComponent<Route>();
    route.BuildFromChildren(loop);
    NPCSpawner& npcs = spawner.AddComponent<NPCSpawner>();
    npcs.route = route;
    // Setting this after AddComponent is in time, since NPCSpawner reads route and spawnDistance
    // in Update, not in Awake.
    npcs.spawnDistance = spawnDistance;
  }
}

}  // namespace game

SF_REGISTER(game::SidewalkSpawners, "Game.SidewalkSpawners", SF_BASES(eng::Component));
