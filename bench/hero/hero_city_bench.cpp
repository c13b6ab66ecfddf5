// The busy city frame: the hero in the street fighting two gangs of thugs (two street groups of
// eight, each sending its thugs in one after another; for 32 a gang, more stand round each group),
// who chase him over the navigation mesh and strike him, on one core. He is healed between frames
// so that the fight goes on. Each iteration is one whole frame; the counters give the frame's
// percentiles in milliseconds (the budget is 2 ms at the 99th). The thugs are healed too, so the
// load stays. The run fails when the frames did not hold that load (thugs off the mesh, standing
// still, or no strike landing), so it cannot measure an idle city instead.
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
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_base_so.h"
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

// The player's hands: he stands his ground among the enemies, punching every third of a second
// for the first half of each lap and not at all for the second, when those he staggers nonstop
// while punching get to strike back. (Running laps through the street took him up the nearest
// wall sooner or later, and the rest of the run measured an empty street.)
void Play(eng::World& world, int frame) {
  world.input().SetVirtualAxis("move", {0, 0});
  if (frame % 600 >= 300) return;
  if (frame % 20 == 0) world.input().QueueUiButton("HUD/Attack", true);
  if (frame % 20 == 1) world.input().QueueUiButton("HUD/Attack", false);
}

void Heal(game::Health& hero, const std::vector<eng::Ref<eng::GameObject>>& gang) {
  hero.health = hero.maxHealth;
  for (const eng::Ref<eng::GameObject>& thug : gang) {
    game::Health* health = thug ? thug->GetComponent<game::Health>() : nullptr;
    if (health && !health->IsDead()) health->health = health->maxHealth;
  }
}

int Standing(const std::vector<eng::Ref<eng::GameObject>>& gang) {
  int standing = 0;
  for (const eng::Ref<eng::GameObject>& thug : gang) {
    const game::Health* health = thug ? thug->GetComponent<game::Health>() : nullptr;
    if (health && !health->IsDead()) ++standing;
  }
  return standing;
}

// Thugs on the mesh, and how many of them are moving.
struct Chase {
  int onMesh = 0;
  int moving = 0;
};

Chase Chasing(const std::vector<eng::Ref<eng::GameObject>>& gang) {
  Chase c;
  for (const eng::Ref<eng::GameObject>& thug : gang) {
    const eng::NavMeshAgent* agent = thug ? thug->GetComponent<eng::NavMeshAgent>() : nullptr;
    if (!agent || !agent->isOnNavMesh()) continue;
    ++c.onMesh;
    if (agent->velocity().Magnitude() > 0.2f) ++c.moving;
  }
  return c;
}

double Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1));
  return ms[at];
}

// One timed frame of the fight, the hands and the healing before it untimed; true when a strike
// landed on the hero in it.
bool MeasuredFrame(benchmark::State& state, app::CitySession& city, game::Health& hero,
                   const std::vector<eng::Ref<eng::GameObject>>& gang, int frame,
                   std::vector<double>& frameMs) {
  Play(city.world(), frame);
  Heal(hero, gang);
  const auto start = Clock::now();
  city.Step();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.SetIterationTime(seconds);
  frameMs.push_back(seconds * 1000);
  return hero.health < hero.maxHealth;
}

void BusyCityFrame(benchmark::State& state) {
  const int perGang = static_cast<int>(state.range(0));
  PinToOneCore();
  const fs::path save = FreshSaveDir();
  {
    eng::LogCapture quiet;  // the game's own start-up lines are not what is measured
    app::CitySession city(SF_BENCH_DATA_DIR, save, true);  // on the street, where the intro lands
    game::PlayerManager* hero = city.StepUntilHero(30);
    if (!hero) {
      state.SkipWithError("no hero in the city");
      return;
    }
    game::Health* heroHealth = hero->health.Get();
    if (!heroHealth) {
      state.SkipWithError("the hero has no health");
      return;
    }
    // Up and down the street he stands in.
    const eng::Vec3 at = hero->transform().position();
    const eng::Vec3 street = hero->transform().forward();
    std::vector<eng::Ref<game::EnemiesGroup>> groups;
    for (const float side : {1.0f, -1.0f}) {
      const eng::Vec3 centre = at + street * (10 * side);
      game::EnemiesGroup* group = game::EnemiesGroup::Create(
          eng::Templates::Find("StreetGang"), centre, eng::Quat::LookRotation(at - centre));
      if (!group) {
        state.SkipWithError("no street gang to fight");
        return;
      }
      groups.emplace_back(group);
    }
    std::vector<eng::Ref<eng::GameObject>> gang;
    for (int i = 0; i < 120; ++i) {  // the gangs come out, wake and close in
      Heal(*heroHealth, gang);
      city.Step();
    }
    for (const eng::Ref<game::EnemiesGroup>& group : groups) {
      if (!group) continue;
      for (const eng::Ref<game::EnemyBase>& thug : group->enemies) {
        if (thug) gang.emplace_back(&thug->gameObject());
      }
    }
    if (perGang > 8) {  // the rest in a wider ring round each group, so that they have room
      city.PlaceRing("Thug", at + street * 10, 5.0f, perGang - 8, gang);
      city.PlaceRing("Thug", at - street * 10, 5.0f, perGang - 8, gang);
      for (int i = 0; i < 60; ++i) {
        Heal(*heroHealth, gang);
        city.Step();
      }
    }

    const eng::Vec3 from = hero->transform().position();
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int frame = 0;
    int strikesLanded = 0;
    int fewestOnMesh = static_cast<int>(gang.size());
    long moving = 0;
    for (auto _ : state) {
      if (MeasuredFrame(state, city, *heroHealth, gang, frame++, frameMs)) ++strikesLanded;
      const Chase chase = Chasing(gang);
      fewestOnMesh = std::min(fewestOnMesh, chase.onMesh);
      moving += chase.moving;
    }
    state.counters["p50_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["max_ms"] = Percentile(frameMs, 1.0);
    // What the frames held: a quiet city would measure nothing.
    state.counters["thugs"] = static_cast<double>(gang.size());
    state.counters["thugs_standing"] = static_cast<double>(Standing(gang));
    state.counters["hero_moved_m"] = (hero->transform().position() - from).Magnitude();
    state.counters["fewest_on_mesh"] = fewestOnMesh;
    state.counters["moving_per_frame"] = static_cast<double>(moving) / kFrames;
    state.counters["strikes_landed"] = strikesLanded;
    state.counters["groups_finished"] =
        2 - static_cast<double>(
                std::count_if(groups.begin(), groups.end(),
                              [](const eng::Ref<game::EnemiesGroup>& g) { return !!g; }));
    // Two gangs of 32 round him knock some of their own off the mesh for a moment (a knock-back
    // flies over the kerb); the load stays real while nine in ten of them are on it.
    const int mayBeOff = perGang > 8 ? static_cast<int>(gang.size()) / 10 : 0;
    if (fewestOnMesh < static_cast<int>(gang.size()) - mayBeOff ||
        static_cast<int>(gang.size()) < 2 * perGang) {
      const std::string why = "not every thug was on the navigation mesh (" +
                              std::to_string(fewestOnMesh) + " at the fewest, " +
                              std::to_string(gang.size()) + " placed of " +
                              std::to_string(2 * perGang) + ")";
      state.SkipWithError(why.c_str());
    } else if (moving < kFrames) {
      state.SkipWithError("the thugs hardly moved: this is not a chase");
    } else if (strikesLanded < 20) {
      state.SkipWithError("hardly a strike landed: this is not a fight");
    }
  }
  fs::remove_all(save);
}
BENCHMARK(BusyCityFrame)
    ->Arg(8)
    ->Arg(32)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The boss fight in the street: the three bosses at once, made from their spawn data around the
// hero, charging, leaping, grabbing and slamming him (all healed between frames). Fails when the
// bosses left the mesh or landed nothing.
void BossCityFrame(benchmark::State& state) {
  PinToOneCore();
  const fs::path save = FreshSaveDir();
  {
    eng::LogCapture quiet;
    app::CitySession city(SF_BENCH_DATA_DIR, save, true);
    game::PlayerManager* hero = city.StepUntilHero(30);
    game::Health* heroHealth = hero ? hero->health.Get() : nullptr;
    if (!heroHealth) {
      state.SkipWithError("no hero in the city");
      return;
    }
    const eng::Vec3 at = hero->transform().position();
    const eng::Vec3 street = hero->transform().forward();
    const eng::Vec3 across = eng::Vec3::Cross(eng::Vec3::up, street);
    const struct {
      const char* asset;
      eng::Vec3 place;
    } bosses[] = {{"ZedavOdiSpawnData", at + street * 8},
                  {"ZavozSpawnData", at - street * 8},
                  {"RevaVozSpawnData", at + across * 8}};
    std::vector<eng::Ref<eng::GameObject>> gang;
    for (const auto& b : bosses) {
      auto* data = eng::Assets::Load<game::EnemyBaseSO>(b.asset);
      eng::GameObject* made =
          data ? data->SpawnCharacter(b.place, eng::Quat::LookRotation(at - b.place)) : nullptr;
      if (!made) {
        state.SkipWithError("a boss could not be made");
        return;
      }
      gang.emplace_back(made);
    }
    for (int i = 0; i < 120; ++i) {  // the bosses wake and close in
      Heal(*heroHealth, gang);
      city.Step();
    }
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int frame = 0;
    int strikesLanded = 0;
    int fewestOnMesh = static_cast<int>(gang.size());
    for (auto _ : state) {
      if (MeasuredFrame(state, city, *heroHealth, gang, frame++, frameMs)) ++strikesLanded;
      fewestOnMesh = std::min(fewestOnMesh, Chasing(gang).onMesh);
    }
    state.counters["p50_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["max_ms"] = Percentile(frameMs, 1.0);
    state.counters["bosses_standing"] = static_cast<double>(Standing(gang));
    state.counters["fewest_on_mesh"] = fewestOnMesh;
    state.counters["strikes_landed"] = strikesLanded;
    // Three bosses wind up long strikes, and his punches break some of them off: ten landed in
    // 50 s is a fight.
    if (Standing(gang) < 3 || fewestOnMesh < 3) {
      state.SkipWithError("a boss fell or left the mesh: this is not a boss fight");
    } else if (strikesLanded < 10) {
      state.SkipWithError("hardly a strike landed: this is not a fight");
    }
  }
  fs::remove_all(save);
}
BENCHMARK(BossCityFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
