#include "bench/hero/city_run.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/city/pedestrians/npc_pool.h"
#include "game/city/traffic/traffic_controller.h"
#include "game/foundation/components/assign_player.h"
#include "game/player/player/player_manager.h"

namespace bench_hero {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The first core the process may use (taskset chooses which); the game's frame is one thread.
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
  char pattern[] = "/tmp/sf-bench-city-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? fs::path(made) : fs::temp_directory_path();
}

double Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))];
}

}  // namespace

CityRun::CityRun(benchmark::State& state, float cityDensity, int frames)
    : state_(state), save_(FreshSaveDir()) {
  PinToOneCore();
  frameMs_.reserve(static_cast<std::size_t>(frames));
  city_ = std::make_unique<app::CitySession>(SF_BENCH_DATA_DIR, save_, true);
  // The settings screen may have stored a density of its own; the run asks for its own, before
  // the game scene reads it.
  eng::Prefs::SetFloat("CityDensity", cityDensity);
  hero_ = city_->StepUntilHero(30);
  heroHealth_ = hero_ ? hero_->health.Get() : nullptr;
  if (!heroHealth_) {
    state.SkipWithError("no hero in the city");
    hero_ = nullptr;
    return;
  }
  traffic_ = world().FindFirstOfType<game::TrafficController>();
  pedestrians_ = world().FindFirstOfType<game::NPCPool>();
  if (traffic_) traffic_->SetVehicleCount(game::AssignPlayer::VehicleCount(cityDensity));
}

CityRun::~CityRun() {
  city_.reset();
  fs::remove_all(save_);
}

int CityRun::PedestriansOut() const {
  if (!pedestrians_) return 0;
  return pedestrians_->npcsCount - static_cast<int>(pedestrians_->npcsAvailable.size());
}

void CityRun::EmptyStreets() {
  if (traffic_) traffic_->gameObject().SetActive(false);
  if (pedestrians_) pedestrians_->gameObject().SetActive(false);  // the spawners sit below it
  traffic_ = nullptr;
  pedestrians_ = nullptr;
}

void CityRun::TimedStep() {
  const auto start = Clock::now();
  city_->Step();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state_.SetIterationTime(seconds);
  frameMs_.push_back(seconds * 1000);
}

void CityRun::ReportFrameTimes() {
  state_.counters["p50_ms"] = Percentile(frameMs_, 0.5);
  state_.counters["p99_ms"] = Percentile(frameMs_, 0.99);
  state_.counters["max_ms"] = Percentile(frameMs_, 1.0);
}

}  // namespace bench_hero
