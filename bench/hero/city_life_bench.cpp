// What the city's life costs a frame: the hero standing in the street of the game scene with the
// traffic and the pedestrians at a density (0: none; 1: 30 cars and up to 60 pedestrians), on
// one core. The difference between the two densities is their cost (the budget is 0.5 ms). The
// run fails when the streets did not hold the load it names.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/hero/city_run.h"
#include "game/city/traffic/traffic_controller.h"

namespace {

constexpr int kFrames = 1800;  // 30 s of play
constexpr int kWarmFrames = 600;

void CityLifeFrame(benchmark::State& state) {
  const float density = static_cast<float>(state.range(0)) / 100;
  bench_hero::CityRun run(state, density, kFrames);
  if (!run.hero()) return;
  if (density <= 0) run.EmptyStreets();
  for (int i = 0; i < kWarmFrames; ++i) run.city().Step();  // the ring fills, the spawners lend
  game::TrafficController* traffic = run.traffic();
  int fewestCars = 1000;
  long pedestrians = 0;
  for (auto _ : state) {
    run.TimedStep();
    if (traffic) fewestCars = std::min(fewestCars, traffic->onStreetCount());
    pedestrians += run.PedestriansOut();
  }
  run.ReportFrameTimes();
  state.counters["cars_fewest"] = traffic ? fewestCars : 0;
  state.counters["pedestrians_per_frame"] = static_cast<double>(pedestrians) / kFrames;
  const int cars = traffic ? traffic->vehicleCount() : 0;
  if (density > 0 && (cars == 0 || fewestCars < cars - 2)) {
    state.SkipWithError("the traffic did not keep its cars on the streets");
  } else if (density > 0 && pedestrians == 0) {
    state.SkipWithError("no pedestrian walked: this is not a busy street");
  }
}
BENCHMARK(CityLifeFrame)
    ->Arg(0)
    ->Arg(100)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
