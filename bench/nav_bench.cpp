// Navigation on a city-sized mesh: the bake, batches of path queries, a crowd of a hundred walking
// about the city and 64 thugs closing in on one hero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace eng {
namespace {

constexpr float kCitySize = 600.0f;
constexpr float kBlock = 50.0f;     // one building and its share of the streets
constexpr float kBuilding = 30.0f;  // footprint side; 20 m streets between

// A 600 x 600 m grid of box buildings of varied height on flat ground.
NavGeometry City() {
  NavGeometry city;
  const float half = kCitySize / 2;
  for (float x = -half; x < half; x += kBlock / 2) {
    for (float z = -half; z < half; z += kBlock / 2)
      city.AddGroundQuad(x, z, x + kBlock / 2, z + kBlock / 2, 0);
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> height(10, 80);
  for (float x = -half + kBlock / 2; x < half; x += kBlock) {
    for (float z = -half + kBlock / 2; z < half; z += kBlock) {
      const float h = height(rng);
      city.obstacles.push_back({{x, h / 2, z}, {kBuilding / 2, h / 2, kBuilding / 2}, 0});
    }
  }
  return city;
}

const NavMesh& CityMesh() {
  static const NavMesh mesh = [] {
    LogCapture quiet;
    NavMesh m;
    m.BuildFromGeometry(City());
    return m;
  }();
  return mesh;
}

// Street points: on the lines between building rows, where the mesh is.
std::vector<Vec3> StreetPoints(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> street(0, static_cast<int>(kCitySize / kBlock) - 1);
  std::uniform_real_distribution<float> along(-kCitySize / 2 + 5, kCitySize / 2 - 5);
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    const float line = -kCitySize / 2 + static_cast<float>(street(rng)) * kBlock;
    points.push_back(i % 2 ? Vec3{line, 0, along(rng)} : Vec3{along(rng), 0, line});
  }
  return points;
}

void BM_NavBakeCity(benchmark::State& state) {
  const NavGeometry city = City();
  for (auto _ : state) {
    LogCapture quiet;
    NavMesh mesh;
    benchmark::DoNotOptimize(mesh.BuildFromGeometry(city));
    state.counters["tiles"] = mesh.TileCount();
  }
}
BENCHMARK(BM_NavBakeCity)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_NavPathBatch(benchmark::State& state) {
  const NavMesh& mesh = CityMesh();
  const std::vector<Vec3> from = StreetPoints(256, 1);
  const std::vector<Vec3> to = StreetPoints(256, 2);
  NavPath path;
  path.corners.reserve(512);
  int complete = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < from.size(); ++i) {
      mesh.FindPath(from[i], to[i], path);
      complete += path.status == NavPathStatus::Complete;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(from.size()));
  state.counters["complete"] =
      static_cast<double>(complete) / static_cast<double>(state.iterations() * from.size());
}
BENCHMARK(BM_NavPathBatch)->Unit(benchmark::kMillisecond);

void BM_NavCrowd100(benchmark::State& state) {
  const NavMesh& mesh = CityMesh();
  NavCrowd crowd(mesh, 128);
  const std::vector<Vec3> starts = StreetPoints(100, 3);
  const std::vector<Vec3> goals = StreetPoints(100, 4);
  std::vector<int> ids;
  for (size_t i = 0; i < starts.size(); ++i) {
    const int id = crowd.Add(starts[i], {});
    if (id == NavCrowd::kNoAgent) continue;
    crowd.SetDestination(id, goals[i]);
    ids.push_back(id);
  }
  size_t next = 0;
  for (auto _ : state) {
    crowd.Update(1.0f / 60.0f);
    // Keep everyone walking: an agent that arrives gets the next goal in the list.
    for (int id : ids) {
      if (crowd.ReachedDestination(id)) crowd.SetDestination(id, goals[next++ % goals.size()]);
    }
  }
  state.counters["agents"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_NavCrowd100)->Unit(benchmark::kMicrosecond);

// Two rings of 32 chasing a hero who walks up and down a street: every agent re-aims each frame
// and most of them have neighbours all round, as in a street fight. The first argument picks the
// steering: 0 as the game does; 1 with the costly steering the game's was tuned from (neighbours
// twice as far, the path straightened every update), so one run shows what the tuning saves; 2 as
// the game does, with the crowd's focus on the hero so that agents beyond reach of him are stepped
// every other update. The second argument is 1 to step the crowd with the navigation library's own
// update in place of ours, interleaved with ours so that one run compares the two.
void BM_NavCrowdChase64(benchmark::State& state) {
  const NavMesh& mesh = CityMesh();
  NavSteering steering;
  if (state.range(0) == 1) {
    steering.neighbourRadii = 12;
    steering.straightenWhenEndInSight = true;
  }
  steering.libraryStep = state.range(1) == 1;
  NavCrowd crowd(mesh, 128, 1.0f, steering);
  NavAgentParams thug;
  thug.stoppingDistance = 1.2f;
  std::vector<int> ids;
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < 32; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / 32;
      const Vec3 at{5 * std::sin(angle), 0, (ring ? 15.0f : -15.0f) + 5 * std::cos(angle)};
      const int id = crowd.Add(at, thug);
      if (id != NavCrowd::kNoAgent) ids.push_back(id);
    }
  }
  int frame = 0;
  double moving = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++ % 1200) / 1200.0f;  // 20 s up and back
    const Vec3 hero{0, 0, 30 * std::sin(6.2831853f * t)};
    for (int id : ids) crowd.SetDestination(id, hero);
    if (state.range(0) == 2) crowd.SetFocus(hero);
    crowd.Update(1.0f / 60.0f);
    for (int id : ids) moving += crowd.Velocity(id).Magnitude() > 0.2f ? 1 : 0;
  }
  state.counters["agents"] = static_cast<double>(ids.size());
  state.counters["moving"] = moving / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavCrowdChase64)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"steering", "library"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng
