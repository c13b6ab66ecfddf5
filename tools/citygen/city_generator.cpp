/*
 * Builds the city by running the generator steps in one fixed sequence on a single seeded
 * eng::Random. Later steps take earlier results: nearly all read the grid, and spawn and zip
 * points need the mission sites. Moving a step that draws changes the output of the drawing steps
 * after it.
 */
#include "tools/citygen/city_generator.h"

#include "engine/math/random.h"
#include "tools/citygen/buildings.h"
#include "tools/citygen/city_grid.h"
#include "tools/citygen/city_layout.h"
#include "tools/citygen/features.h"
#include "tools/citygen/roof_edges.h"
#include "tools/citygen/routes.h"
#include "tools/citygen/sites.h"
#include "tools/citygen/zip_points.h"

namespace citygen {

game::CityData GenerateCity(std::uint64_t seed) {
  eng::Random rng(seed);
  const CityGrid grid = MakeGrid(rng);

  game::CityData city;
  city.seed = seed;
  city.bounds = {-kHalfSize, -kHalfSize, kHalfSize, kHalfSize};
  city.ground = MakeGround(grid);
  city.streets = grid.Streets();
  city.sidewalks = grid.Sidewalks();
  city.buildings = PlaceBuildings(grid, rng);
  // Waits for PlaceBuildings to finish, because the edges lie at roof height and towers get theirs
  // last.
  for (game::CityBuilding& b : city.buildings) b.edges = BoxRoofEdges(b);
  city.water = MakeWater();
  city.missionSites = PlaceMissionSites(grid, rng);
  city.spawnPoints = PlaceSpawnPoints(grid, city.missionSites, rng);
  city.zipPoints = PlaceZipPoints(grid, city.buildings, city.missionSites);
  city.speedZones = MakeSpeedZones(grid, rng);
  city.props = MakeProps(grid, rng);
  city.chaseRoute = MakeChaseRoute(grid, rng);
  city.sidewalkLoops = MakeSidewalkLoops(grid);
  return city;
}

}  // namespace citygen
