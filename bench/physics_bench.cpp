// Physics in a city-sized scene: a fixed step with a few thousand static buildings and a few
// hundred moving bodies, the same through the world's components (which adds the transform
// sync), and batches of 1000 queries. Compare the step at 0 and 3000 buildings: the static city
// should add next to nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/bench_city.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr float kStep = 0.02f;
using bench_city::Building;
using bench_city::City;
using bench_city::kCity;
using bench_city::Lcg;
using bench_city::StreetSpot;

void BuildScene(eng::PhysicsScene& scene, int buildings, int bodies) {
  eng::ColliderDesc ground;
  ground.shape = eng::ShapeDesc::Box({kCity, 1, kCity});
  ground.pose.position = {0, -0.5f, 0};
  scene.CreateCollider(ground);
  for (const Building& b : City(buildings)) {
    eng::ColliderDesc d;
    d.shape = eng::ShapeDesc::Box(b.size);
    d.pose.position = b.center;
    scene.CreateCollider(d);
  }
  Lcg rng;
  for (int i = 0; i < bodies; ++i) {
    eng::BodyDesc body;
    body.pose.position = StreetSpot(rng, buildings);
    body.mass = 70;
    const eng::BodyId id = scene.CreateBody(body);
    eng::ColliderDesc d;
    d.shape = i % 2 ? eng::ShapeDesc::Sphere(0.5f) : eng::ShapeDesc::Box({0.8f, 1.8f, 0.8f});
    d.body = id;
    scene.CreateCollider(d);
    scene.SetVelocity(id, {rng.Range(-5, 5), 0, rng.Range(-5, 5)});
  }
}

void SceneStep(benchmark::State& state) {
  eng::PhysicsScene scene;
  BuildScene(scene, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 25; ++i) scene.Step(kStep);  // the first landings
  for (auto _ : state) scene.Step(kStep);
  state.counters["buildings"] = static_cast<double>(state.range(0));
  state.counters["bodies"] = static_cast<double>(state.range(1));
}
BENCHMARK(SceneStep)
    ->Args({0, 300})
    ->Args({3000, 300})
    ->Args({3000, 0})
    ->Args({5000, 500})
    ->Unit(benchmark::kMicrosecond);

// The same city as game objects: adds the per-step sync of transforms and layers.
void WorldStep(benchmark::State& state) {
  eng::World world;
  const int buildings = static_cast<int>(state.range(0));
  eng::GameObject& ground = world.CreateGameObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<eng::BoxCollider>().SetSize({kCity, 1, kCity});
  for (const Building& b : City(buildings)) {
    eng::GameObject& o = world.CreateGameObject("Building");
    o.transform().SetPosition(b.center);
    o.AddComponent<eng::BoxCollider>().SetSize(b.size);
  }
  Lcg rng;
  for (int i = 0; i < state.range(1); ++i) {
    eng::GameObject& o = world.CreateGameObject("Body");
    o.transform().SetPosition(StreetSpot(rng, buildings));
    o.AddComponent<eng::SphereCollider>();
    o.AddComponent<eng::Rigidbody>().SetVelocity({rng.Range(-5, 5), 0, rng.Range(-5, 5)});
  }
  for (int i = 0; i < 25; ++i) world.Step(kStep);
  for (auto _ : state) world.Step(kStep);  // one fixed step a frame
}
BENCHMARK(WorldStep)->Args({0, 300})->Args({3000, 300})->Unit(benchmark::kMicrosecond);

// 1000 rays across the city: half down onto roofs and streets, half along the streets.
void Rays1000(benchmark::State& state) {
  eng::PhysicsScene scene;
  BuildScene(scene, 3000, 300);
  scene.Step(kStep);
  Lcg rng;
  std::vector<std::array<eng::Vec3, 2>> rays;
  for (int i = 0; i < 1000; ++i) {
    const eng::Vec3 from{rng.Range(-280, 280), rng.Range(1, 150), rng.Range(-280, 280)};
    const eng::Vec3 dir =
        i % 2 ? eng::Vec3{0, -1, 0}
              : eng::Vec3{rng.Range(-1, 1), rng.Range(-0.2f, 0.2f), rng.Range(-1, 1)};
    rays.push_back({from, dir});
  }
  const eng::QueryFilter filter;
  int hits = 0;
  for (auto _ : state) {
    for (const auto& r : rays) {
      eng::SceneHit hit;
      hits += scene.Raycast(r[0], r[1], 300, filter, &hit);
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Rays1000)->Unit(benchmark::kMicrosecond);

// The hero's ground probe, 1000 times: a short sphere cast straight down.
void GroundProbes1000(benchmark::State& state) {
  eng::PhysicsScene scene;
  BuildScene(scene, 3000, 300);
  scene.Step(kStep);
  Lcg rng;
  std::vector<eng::Vec3> spots;
  for (int i = 0; i < 1000; ++i) spots.push_back(StreetSpot(rng, 3000));
  const eng::QueryFilter filter;
  int hits = 0;
  for (auto _ : state) {
    for (const eng::Vec3& p : spots) {
      eng::SceneHit hit;
      hits += scene.SphereCast(p + eng::Vec3{0, 2, 0}, 0.2f, {0, -1, 0}, 4, filter, &hit);
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(GroundProbes1000)->Unit(benchmark::kMicrosecond);

}  // namespace
