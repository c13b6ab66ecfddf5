// What the city's life costs a frame: the hero standing in the street of the game scene with the
// traffic and the pedestrians at a density (0: none; 1: 30 cars and up to 60 pedestrians), on
// one core. The difference between the two densities is their cost (the budget is 0.5 ms). The
// run fails when the streets did not hold the load it names.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/city_session.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/city/pedestrians/npc_pool.h"
#include "game/city/traffic/traffic_controller.h"
#include "game/player/player/player_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 1800;  // 30 s of play
constexpr int kWarmFrames = 600;

void PinToOneCore() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof(one), &one);
    return;
  }
}

fs::path FreshSaveDir() {
  char pattern[] = "/tmp/sf-bench-life-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? fs::path(made) : fs::temp_directory_path();
}

double Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))];
}

int PedestriansOut(const game::NPCPool* pool) {
  return pool ? pool->npcsCount - static_cast<int>(pool->npcsAvailable.size()) : 0;
}

void CityLifeFrame(benchmark::State& state) {
  const float density = static_cast<float>(state.range(0)) / 100;
  PinToOneCore();
  const fs::path save = FreshSaveDir();
  {
    eng::LogCapture quiet;
    app::CitySession city(SF_BENCH_DATA_DIR, save, true);
    eng::Prefs::SetFloat("CityDensity", density);  // read when the game scene wakes
    if (!city.StepUntilHero(30)) {
      state.SkipWithError("no hero in the city");
      return;
    }
    for (int i = 0; i < kWarmFrames; ++i) city.Step();  // the ring fills, the spawners lend
    auto* traffic = city.world().FindFirstOfType<game::TrafficController>();
    auto* pool = city.world().FindFirstOfType<game::NPCPool>();
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int fewestCars = 1000;
    long pedestrians = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      city.Step();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      state.SetIterationTime(seconds);
      frameMs.push_back(seconds * 1000);
      fewestCars = std::min(fewestCars, traffic ? traffic->onStreetCount() : 0);
      pedestrians += PedestriansOut(pool);
    }
    state.counters["p50_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["cars_fewest"] = fewestCars;
    state.counters["pedestrians_per_frame"] = static_cast<double>(pedestrians) / kFrames;
    const int cars = traffic ? traffic->vehicleCount() : 0;
    if (density > 0 && (cars == 0 || fewestCars < cars - 2)) {
      state.SkipWithError("the traffic did not keep its cars on the streets");
    } else if (density > 0 && pedestrians == 0) {
      state.SkipWithError("no pedestrian walked: this is not a busy street");
    }
  }
  fs::remove_all(save);
}
BENCHMARK(CityLifeFrame)
    ->Arg(0)
    ->Arg(100)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
