// The busy city frame: the whole street at once, on one core. The hero stands in the street with
// the city at full density (30 cars driving round him, up to 60 pedestrians on the sidewalks),
// fighting two gangs of thugs (two street groups of eight, each sending its thugs in one after
// another; for 32 a gang, more stand round each group) and a boss, who chase him over the
// navigation mesh and strike him, while the runaway car of the chase missions drives its loop.
// He is healed between frames so that the fight goes on, and so are they, so the load stays.
// Each iteration is one whole frame; the counters give the frame's percentiles in milliseconds
// (the budget is 1 ms at the 99th). The run fails when the frames did not hold that load (thugs
// off the mesh or standing still, no strike landing, the boss down, the traffic thinned out, no
// pedestrian out, the chase car standing), so it cannot measure an idle city instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/hero/city_run.h"
#include "engine/core/transform.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/gl_window.h"
#include "game/city/chase/racing_car.h"
#include "game/city/pedestrians/npc_pool.h"
#include "game/city/pedestrians/npc_spawner.h"
#include "game/city/traffic/traffic_controller.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_base_so.h"
#include "game/missions/chase_car.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"

namespace {

constexpr int kFrames = 3000;          // 50 s of play
constexpr int kWindowFrames = 1200;    // 20 s, drawn
constexpr float kSidewalkReach = 250;  // metres
// Of the pool's 60: a loop that the turning view leaves gives its ten back after 3 s, and another
// borrows them.
constexpr long kPedestriansOut = 50;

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

// One timed frame of the fight, the hands and the healing before it untimed; true when a strike
// landed on the hero in it.
bool MeasuredFrame(bench_hero::CityRun& run, const std::vector<eng::Ref<eng::GameObject>>& gang,
                   int frame) {
  game::Health& hero = *run.heroHealth();
  Play(run.world(), frame);
  Heal(hero, gang);
  run.TimedStep();
  return hero.health < hero.maxHealth;
}

// Made in world from its spawn data at place, facing the hero; null when it could not be made.
eng::GameObject* SpawnBoss(eng::World& world, const char* asset, const eng::Vec3& place,
                           const eng::Vec3& hero) {
  auto* data = eng::Assets::Load<game::EnemyBaseSO>(world, asset);
  return data ? data->SpawnCharacter(world, place, eng::Quat::LookRotation(hero - place)) : nullptr;
}

// Two street gangs up and down the street he stands in, and their thugs once they are out; null
// when there is no gang to fight.
bool BringGangs(bench_hero::CityRun& run, int perGang,
                std::vector<eng::Ref<game::EnemiesGroup>>& groups,
                std::vector<eng::Ref<eng::GameObject>>& gang) {
  const eng::Transform& hero = run.hero()->transform();
  const eng::Vec3 at = run.arrival();
  const eng::Vec3 street = hero.forward();
  for (const float side : {1.0f, -1.0f}) {
    const eng::Vec3 centre = at + street * (10 * side);
    game::EnemiesGroup* group =
        game::EnemiesGroup::Create(run.world(), eng::Templates::Find(run.world(), "StreetGang"),
                                   centre, eng::Quat::LookRotation(at - centre));
    if (!group) return false;
    groups.emplace_back(group);
  }
  for (int i = 0; i < 120; ++i) {  // the gangs come out, wake and close in
    Heal(*run.heroHealth(), gang);
    run.city().Step();
  }
  for (const eng::Ref<game::EnemiesGroup>& group : groups) {
    if (!group) continue;
    for (const eng::Ref<game::EnemyBase>& thug : group->enemies) {
      if (thug) gang.emplace_back(&thug->gameObject());
    }
  }
  if (perGang > 8) {  // the rest in a wider ring round each group, so that they have room
    run.city().PlaceRing("Thug", at + street * 10, 5.0f, perGang - 8, gang);
    run.city().PlaceRing("Thug", at - street * 10, 5.0f, perGang - 8, gang);
    for (int i = 0; i < 60; ++i) {
      Heal(*run.heroHealth(), gang);
      run.city().Step();
    }
  }
  return true;
}

// The busy street of BusyCityFrame for frames frames; with a window of that size when width is
// not 0.
void BusyCity(benchmark::State& state, int perGang, int frames, int width, int height) {
  bench_hero::CityRun run(state, bench_hero::kFullCity, frames);  // where the intro lands
  if (!run.hero()) return;
  game::TrafficController* traffic = run.traffic();
  if (!traffic || !run.pedestrians()) {
    state.SkipWithError("the game scene has no traffic or no pedestrians");
    return;
  }
  // The sidewalks lend out the whole pool: every loop within reach of the view asks for its ten,
  // not only the one or two beside the fight.
  std::vector<game::NPCSpawner*> spawners;
  run.pedestrians()->gameObject().GetComponentsInChildren(spawners, true);
  for (game::NPCSpawner* spawner : spawners) spawner->spawnDistance = kSidewalkReach;
  const eng::Transform& hero = run.hero()->transform();
  std::vector<eng::Ref<game::EnemiesGroup>> groups;
  std::vector<eng::Ref<eng::GameObject>> gang;
  if (!BringGangs(run, perGang, groups, gang)) {
    state.SkipWithError("no street gang to fight");
    return;
  }
  const int thugs = static_cast<int>(gang.size());
  const eng::Vec3 at = hero.position();
  eng::Ref<eng::GameObject> boss =
      SpawnBoss(run.world(), "ZedavOdiSpawnData", at + hero.forward() * 5, at);
  game::RacingCar* made = game::MakeChaseCar(
      run.world(), eng::Templates::Find(run.world(), "RacingCar"), at, "BusyCity");
  if (!boss || !made) {
    state.SkipWithError("the boss or the chase car could not be made");
    return;
  }
  gang.emplace_back(boss);
  eng::Ref<game::RacingCar> car = made;
  for (int i = 0; i < 120; ++i) {  // the boss wakes and closes in; the car gets going
    Heal(*run.heroHealth(), gang);
    run.city().Step();
  }

  if (width > 0) {
    std::string error;
    if (!run.OpenWindow(width, height, error)) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
  }

  const eng::Vec3 from = hero.position();
  eng::Vec3 carWas = car ? car->transform().position() : eng::Vec3{};
  const float carSpeed = car ? car->baseSpeed : 0;
  float carDriven = 0;
  int frame = 0;
  int strikesLanded = 0;
  int fewestOnMesh = static_cast<int>(gang.size());
  int fewestCars = traffic->vehicleCount();
  int fewestPedestrians = run.PedestriansOut();
  long moving = 0;
  long carsOut = 0;
  long pedestrians = 0;
  for (auto _ : state) {
    if (MeasuredFrame(run, gang, frame++)) ++strikesLanded;
    const Chase chase = Chasing(gang);
    fewestOnMesh = std::min(fewestOnMesh, chase.onMesh);
    moving += chase.moving;
    fewestCars = std::min(fewestCars, traffic->onStreetCount());
    carsOut += traffic->onStreetCount();
    const int out = run.PedestriansOut();
    fewestPedestrians = std::min(fewestPedestrians, out);
    pedestrians += out;
    if (car) {
      carDriven += (car->transform().position() - carWas).Magnitude();
      carWas = car->transform().position();
    }
  }
  run.ReportFrameTimes();
  // What the frames held: a quiet city would measure nothing.
  state.counters["enemies"] = static_cast<double>(gang.size());
  state.counters["enemies_standing"] = static_cast<double>(Standing(gang));
  state.counters["hero_moved_m"] = (hero.position() - from).Magnitude();
  state.counters["fewest_on_mesh"] = fewestOnMesh;
  state.counters["moving_per_frame"] = static_cast<double>(moving) / frames;
  state.counters["strikes_landed"] = strikesLanded;
  state.counters["cars_fewest"] = fewestCars;
  state.counters["cars_per_frame"] = static_cast<double>(carsOut) / frames;
  state.counters["pedestrians_fewest"] = fewestPedestrians;
  state.counters["pedestrians_per_frame"] = static_cast<double>(pedestrians) / frames;
  state.counters["chase_car_m"] = carDriven;
  // Two gangs of 32 round him knock some of their own off the mesh for a moment (a knock-back
  // flies over the kerb); the load stays real while nine in ten of them are on it.
  const int mayBeOff = perGang > 8 ? static_cast<int>(gang.size()) / 10 : 0;
  const int cars = traffic->vehicleCount();
  if (fewestOnMesh < static_cast<int>(gang.size()) - mayBeOff || thugs < 2 * perGang) {
    const std::string why = "not every enemy was on the navigation mesh (" +
                            std::to_string(fewestOnMesh) + " at the fewest, " +
                            std::to_string(thugs) + " thugs placed of " +
                            std::to_string(2 * perGang) + ", and the boss)";
    state.SkipWithError(why.c_str());
  } else if (moving < frames) {
    state.SkipWithError("the enemies hardly moved: this is not a chase");
  } else if (strikesLanded < 20 * frames / kFrames) {
    state.SkipWithError("hardly a strike landed: this is not a fight");
  } else if (!boss || Standing({boss}) == 0) {
    state.SkipWithError("the boss fell: this is not a boss in the fight");
  } else if (cars < 30 || carsOut < static_cast<long>(cars - 1) * frames) {
    // A car the runaway rams, or one left behind, is off the street for a moment before it is
    // placed again; on average all but one drive.
    const std::string why = "the traffic did not keep its 30 cars on the streets (" +
                            std::to_string(static_cast<double>(carsOut) / frames) + " a frame, " +
                            std::to_string(fewestCars) + " at the fewest)";
    state.SkipWithError(why.c_str());
  } else if (pedestrians < kPedestriansOut * frames) {
    const std::string why = "the sidewalks were not busy (" +
                            std::to_string(static_cast<double>(pedestrians) / frames) +
                            " pedestrians a frame, " + std::to_string(fewestPedestrians) +
                            " at the fewest)";
    state.SkipWithError(why.c_str());
  } else if (carDriven < 0.5f * carSpeed * static_cast<float>(frames) / 60) {
    state.SkipWithError("the chase car hardly drove");
  }
}
void BusyCityFrame(benchmark::State& state) {
  BusyCity(state, static_cast<int>(state.range(0)), kFrames, 0, 0);
}
BENCHMARK(BusyCityFrame)
    ->Arg(8)
    ->Arg(32)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same busy street (two street groups of eight) in a 1280 x 720 window, each frame drawn and
// swapped: fps and the frame percentiles are what a player at the window gets, peak_rss_mb the
// memory the whole game takes with its renderer. Needs a display (scripts/window-check starts one);
// without one the run says so and measures nothing.
void BusyCityWindowFrame(benchmark::State& state) {
  if (!eng::DisplayAvailable()) {
    state.SkipWithError("no display to open the window on");
    return;
  }
  BusyCity(state, 8, kWindowFrames, 1280, 720);
}
BENCHMARK(BusyCityWindowFrame)
    ->Iterations(kWindowFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The boss fight in the street: the three bosses at once, made from their spawn data around the
// hero, charging, leaping, grabbing and slamming him (all healed between frames), at the city's
// default density. Fails when the bosses left the mesh or landed nothing.
void BossCityFrame(benchmark::State& state) {
  bench_hero::CityRun run(state, 0.5f, kFrames);
  if (!run.hero()) return;
  const eng::Vec3 at = run.arrival();
  const eng::Vec3 street = run.hero()->transform().forward();
  const eng::Vec3 across = eng::Vec3::Cross(eng::Vec3::up, street);
  const struct {
    const char* asset;
    eng::Vec3 place;
  } bosses[] = {{"ZedavOdiSpawnData", at + street * 8},
                {"ZavozSpawnData", at - street * 8},
                {"RevaVozSpawnData", at + across * 8}};
  std::vector<eng::Ref<eng::GameObject>> gang;
  for (const auto& b : bosses) {
    eng::GameObject* made = SpawnBoss(run.world(), b.asset, b.place, at);
    if (!made) {
      state.SkipWithError("a boss could not be made");
      return;
    }
    gang.emplace_back(made);
  }
  for (int i = 0; i < 120; ++i) {  // the bosses wake and close in
    Heal(*run.heroHealth(), gang);
    run.city().Step();
  }
  int frame = 0;
  int strikesLanded = 0;
  int fewestOnMesh = static_cast<int>(gang.size());
  for (auto _ : state) {
    if (MeasuredFrame(run, gang, frame++)) ++strikesLanded;
    fewestOnMesh = std::min(fewestOnMesh, Chasing(gang).onMesh);
  }
  run.ReportFrameTimes();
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
BENCHMARK(BossCityFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
