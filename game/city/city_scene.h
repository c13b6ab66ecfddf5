#pragma once
// Turns city data into scene objects below root, which should stand at the origin unturned: the
// data's coordinates are taken as positions relative to it.
//
//   Ground, Streets, Sidewalks     slabs (Ground layer, static boxes) and the marked surfaces
//   Buildings/Building_N           ZipEdges and its Point nodes; Body (Ground layer, static box);
//                                  Wall+X ... (Climbable layer) on each climbable face
//   ZipPoints/ZipPoint_N           ZipPoint layer, a small trigger sphere; a Post below some
//   Water/Water_N                  Water layer, Water marker, trigger box below its node;
//                                  Surface, a thin trigger sheet at the top for rays from below
//   SpeedZones/SpeedZone_N         tagged "SpeedZone", trigger box
//   Props/<kind>_N                 Props layer, static box
//   ChaseRoute/Waypoint_N, SidewalkLoops/SidewalkLoop_N/Waypoint_M   loops in order
//   SpawnPoints/SpawnPoint_N, MissionSites/<kind>_<index>
#include "engine/core/game_object.h"
#include "game/city/city_assembly.h"
#include "game/city/city_data.h"
#include "game/city/city_layers.h"

namespace game {

void BuildCityScene(const CityData& city, const CityLayers& layers, eng::GameObject& root);

// The halves of BuildCityScene: what stands in the way, and what marks places and volumes.
void BuildCitySolids(const CityData& city, const CityLayers& layers, CityAssembly& assembly);
void BuildCityMarkers(const CityData& city, const CityLayers& layers, CityAssembly& assembly);

}  // namespace game
