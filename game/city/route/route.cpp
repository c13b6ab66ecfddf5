/*
 * Keeps a ring of waypoints whose next and previous links pedestrians follow. The ring is filled
 * either directly through BuildFromChildren or, on the first request for a random waypoint, from
 * the loop that cityLoop names below the city.
 */
#include "game/city/route/route.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/city/city_builder.h"

namespace game {

SideWalkWaypoint* Route::GetRandomWaypoint(eng::Random& random) {
  EnsureWaypoints();
  if (waypoints.empty()) return nullptr;
  const int pick = random.Range(0, static_cast<int>(waypoints.size()));
  return waypoints[static_cast<std::size_t>(pick)].Get();
}

SideWalkWaypoint* Route::GetRandomWaypoint() { return GetRandomWaypoint(world().random()); }

void Route::BuildFromChildren(eng::Transform& parent) {
  waypoints.clear();
  for (int i = 0; i < parent.childCount(); ++i) {
    eng::GameObject& node = parent.GetChild(i).gameObject();
    SideWalkWaypoint* point = node.GetComponent<SideWalkWaypoint>();
    // A waypoint already on the node is reused, so building again from the same parent adds no
    // second one.
    if (!point) point = &node.AddComponent<SideWalkWaypoint>();
    waypoints.emplace_back(point);
  }
  LinkLoop();
}

void Route::LinkLoop() {
  const std::size_t n = waypoints.size();
  // A single node gets no links, as it would only lead to itself.
  if (n < 2) return;
  for (std::size_t i = 0; i < n; ++i) {
    SideWalkWaypoint* point = waypoints[i].Get();
    if (!point) continue;
    point->next = waypoints[(i + 1) % n];
    // Adding n first keeps the unsigned index from wrapping below zero: with n = 4, node 0 gets (0
    // + 4 - 1) % 4 = 3 as previous, and node 3 gets 0 as next.
    point->previous = waypoints[(i + n - 1) % n];
  }
}

bool Route::EnsureWaypoints() {
  if (!waypoints.empty()) return true;
  if (cityLoop.empty()) return false;
  CityBuilder* builder = city.Get();
  eng::Transform* loop = builder ? builder->transform().Find(cityLoop) : nullptr;
  if (!loop) {
    eng::Log::Error("Route on \"" + gameObject().name() + "\": cityLoop \"" + cityLoop +
                    "\" is not below the city; the route stays empty");
    cityLoop.clear();  // said once
    return false;
  }
  BuildFromChildren(*loop);
  // False for a loop without children; cityLoop is kept then, so the next call looks again.
  return !waypoints.empty();
}

}  // namespace game

SF_REGISTER(game::SideWalkWaypoint, "Game.SideWalkWaypoint", SF_BASES(eng::Component));
SF_REGISTER(game::Route, "Game.Route", SF_BASES(eng::Component));
