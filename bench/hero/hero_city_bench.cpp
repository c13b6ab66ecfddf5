// The busy city frame: the hero running and fighting two gangs of eight thugs, whose brains chase
// and strike him, on one core. Each iteration is one whole frame; the counters give the frame's
// percentiles in milliseconds (the budget is 2 ms at the 99th).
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
#include "engine/core/transform.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 3000;  // 50 s of play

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
  char pattern[] = "/tmp/sf-bench-hero-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? fs::path(made) : fs::temp_directory_path();
}

// The player's hands: run on a slow circle through the gangs, punch every third of a second.
void Play(eng::World& world, int frame) {
  const float turn = static_cast<float>(frame % 600) / 600.0f;
  world.input().SetVirtualAxis("move", {turn < 0.5f ? 0.4f : -0.4f, 1});
  if (frame % 20 == 0) world.input().QueueUiButton("HUD/Attack", true);
  if (frame % 20 == 1) world.input().QueueUiButton("HUD/Attack", false);
}

int Standing(const std::vector<eng::Ref<eng::GameObject>>& gang) {
  int standing = 0;
  for (const eng::Ref<eng::GameObject>& thug : gang) {
    const game::Health* health = thug ? thug->GetComponent<game::Health>() : nullptr;
    if (health && !health->IsDead()) ++standing;
  }
  return standing;
}

double Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1));
  return ms[at];
}

void BusyCityFrame(benchmark::State& state) {
  PinToOneCore();
  const fs::path save = FreshSaveDir();
  {
    eng::LogCapture quiet;  // the game's own start-up lines are not what is measured
    app::CitySession city(SF_BENCH_DATA_DIR, save, false);
    game::PlayerManager* hero = city.StepUntilHero(30);
    if (!hero) {
      state.SkipWithError("no hero in the city");
      return;
    }
    const eng::Vec3 at = hero->transform().position();
    std::vector<eng::Ref<eng::GameObject>> gang;
    city.PlaceRing("Thug", at + eng::Vec3{12, 0, 0}, 3, 8, gang);
    city.PlaceRing("Thug", at + eng::Vec3{-12, 0, 6}, 3, 8, gang);
    for (int i = 0; i < 120; ++i) city.Step();  // the gangs wake and close in

    const eng::Vec3 from = hero->transform().position();
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int frame = 0;
    for (auto _ : state) {
      Play(city.world(), frame++);
      const auto start = Clock::now();
      city.Step();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      state.SetIterationTime(seconds);
      frameMs.push_back(seconds * 1000);
    }
    state.counters["p50_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["max_ms"] = Percentile(frameMs, 1.0);
    // What the frames held: a quiet city would measure nothing.
    state.counters["thugs"] = static_cast<double>(gang.size());
    state.counters["thugs_standing"] = static_cast<double>(Standing(gang));
    state.counters["hero_moved_m"] = (hero->transform().position() - from).Magnitude();
    const game::Health* health = hero->health.Get();
    state.counters["hero_health"] = health ? health->health : 0;
  }
  fs::remove_all(save);
}
BENCHMARK(BusyCityFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
