#include <string>

#include "game/city/city_parts.h"
#include "game/city/city_scene.h"
#include "game/city/water.h"

namespace game {
namespace {

using eng::GameObject;
using eng::PrimitiveShape;
using eng::Vec3;

// A ray cast up from under the water starts inside the volume and so does not report it; this
// sheet at the top of the volume is what such a ray meets on its way out.
constexpr float kSurfaceSheet = 0.05f;

void BuildWater(const CityData& city, int layer, CityAssembly& assembly) {
  GameObject& group = assembly.Container("Water");
  for (std::size_t i = 0; i < city.water.size(); ++i) {
    const CityWater& w = city.water[i];
    // The volume's own node is the surface; the box hangs below it.
    GameObject& water = AddChild(group, "Water_" + std::to_string(i), w.surface, layer);
    water.AddComponent<Water>();
    const Vec3 center = w.volume.center - w.surface;
    AddBoxCollider(water, center, w.volume.size, true);
    AddLook(water, PrimitiveShape::Box, CityLook::Water, w.volume.size, center);
    GameObject& sheet = AddChild(water, "Surface", {0, -kSurfaceSheet / 2, 0}, layer);
    AddBoxCollider(sheet, {}, {w.volume.size.x, kSurfaceSheet, w.volume.size.z}, true);
  }
}

void BuildSpeedZones(const CityData& city, int layer, CityAssembly& assembly) {
  GameObject& group = assembly.Container("SpeedZones");
  for (std::size_t i = 0; i < city.speedZones.size(); ++i) {
    const CityBox& box = city.speedZones[i];
    GameObject& zone = AddChild(group, "SpeedZone_" + std::to_string(i), box.center, layer);
    zone.SetTag("SpeedZone");
    AddBoxCollider(zone, {}, box.size, true);
    AddLook(zone, PrimitiveShape::Box, CityLook::SpeedZone, box.size);
  }
}

void BuildProps(const CityData& city, int layer, CityAssembly& assembly) {
  GameObject& group = assembly.Container("Props");
  for (std::size_t i = 0; i < city.props.size(); ++i) {
    const CityProp& p = city.props[i];
    GameObject& prop = AddChild(group, p.kind + "_" + std::to_string(i), p.box.center, layer);
    AddBoxCollider(prop, {}, p.box.size, false);
    const bool pole = p.kind == "Lamp";
    AddLook(prop, pole ? PrimitiveShape::Cylinder : PrimitiveShape::Box,
            pole ? CityLook::Pole : CityLook::Banner, p.box.size);
  }
}

// Waypoints in loop order: the route builder links child i to child i + 1 and the last to the
// first.
void AddWaypoints(GameObject& parent, const WaypointLoop& loop) {
  for (std::size_t i = 0; i < loop.size(); ++i) {
    AddChild(parent, "Waypoint_" + std::to_string(i), loop[i]);
  }
}

void BuildLoops(const CityData& city, CityAssembly& assembly) {
  AddWaypoints(assembly.Container("ChaseRoute"), city.chaseRoute);
  GameObject& loops = assembly.Container("SidewalkLoops");
  for (std::size_t i = 0; i < city.sidewalkLoops.size(); ++i) {
    AddWaypoints(AddChild(loops, "SidewalkLoop_" + std::to_string(i), Vec3::zero),
                 city.sidewalkLoops[i]);
  }
}

void BuildPlaces(const CityData& city, CityAssembly& assembly) {
  GameObject& spawns = assembly.Container("SpawnPoints");
  for (std::size_t i = 0; i < city.spawnPoints.size(); ++i) {
    AddChild(spawns, "SpawnPoint_" + std::to_string(i), city.spawnPoints[i]);
  }
  GameObject& sites = assembly.Container("MissionSites");
  for (const CityMissionSite& site : city.missionSites) {
    AddChild(sites, site.kind + "_" + std::to_string(site.index), site.position);
  }
}

}  // namespace

void BuildCityMarkers(const CityData& city, const CityLayers& layers, CityAssembly& assembly) {
  BuildWater(city, layers.water, assembly);
  BuildSpeedZones(city, layers.triggers, assembly);
  BuildProps(city, layers.props, assembly);
  BuildLoops(city, assembly);
  BuildPlaces(city, assembly);
}

}  // namespace game
