#pragma once
// A closed loop of waypoints: the chase car's route and each sidewalk the pedestrians walk.
//
// The city's loops are made by the city builder when the scene wakes, so a route placed in the
// scene file names its loop instead (cityLoop: a path below the builder's object, such as
// "ChaseRoute") and takes that loop's nodes, in order, the first time it is used.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/city/route/side_walk_waypoint.h"

namespace eng {
class Random;
class Transform;
}  // namespace eng

namespace game {

class CityBuilder;

class Route : public eng::Component {
  SF_TYPE(Route)

  std::vector<eng::Ref<SideWalkWaypoint>> waypoints;
  eng::Ref<CityBuilder> city;
  std::string cityLoop;

  template <class V>
  void Fields(V& v) {
    v("waypoints", waypoints);
    v("city", city);
    v("cityLoop", cityLoop);
  }

  void Start() override { EnsureWaypoints(); }

  // A node drawn uniformly from waypoints; null for an empty route.
  SideWalkWaypoint* GetRandomWaypoint(eng::Random& random);
  SideWalkWaypoint* GetRandomWaypoint();

  // Makes the children of parent, in hierarchy order, this route's nodes (a SideWalkWaypoint is
  // added to a child that has none) and links them into one loop: child i leads to child i + 1,
  // the last back to the first. With fewer than two nodes the links are left as they are.
  void BuildFromChildren(eng::Transform& parent);
  // Links waypoints as BuildFromChildren does.
  void LinkLoop();
  // Takes the named city loop once, when waypoints is still empty. False when there is none.
  bool EnsureWaypoints();
};

}  // namespace game
