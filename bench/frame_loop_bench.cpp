// The cost of one World::Step, so later work can compare: per live Update component, and the
// (nil) cost of components that are switched off or wait.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace {

// Each benchmark builds its own world before its timed loop, so creating objects is not measured.
// The stepping ones also run one untimed frame first, while the last times lookups through refs
// and never steps.
constexpr float kFrame = 1.0f / 60.0f;

class Spinner : public eng::Component {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

class Sleeper : public eng::Component {
 public:
  // At 1/60 s a frame this wait lasts about 60 million steps, so the routines stay waiting while
  // the loop is timed.
  eng::Routine Nap() { co_await eng::Seconds{1e6f}; }
};

void Populate(eng::World& world, int active, int inactive) {
  for (int i = 0; i < active; ++i) world.CreateGameObject("a").AddComponent<Spinner>();
  // Only the parent is switched off, and before it has children: they are inactive through it, not
  // by a flag of their own.
  eng::GameObject& off = world.CreateGameObject("off");
  off.SetActive(false);
  for (int i = 0; i < inactive; ++i) {
    world.CreateGameObject("i", &off.transform()).AddComponent<Spinner>();
  }
  world.Step(kFrame);  // past the Starts
}

void StepActive(benchmark::State& state) {
  eng::World world;
  Populate(world, static_cast<int>(state.range(0)), 0);
  for (auto _ : state) world.Step(kFrame);
  state.counters["components"] = static_cast<double>(state.range(0));
}
// The run with 0 gives the fixed cost of a step, to subtract before dividing by the component
// count.
BENCHMARK(StepActive)->Arg(0)->Arg(1000)->Arg(10000);

// Compare with StepActive/1000: the inactive ones must add nothing.
void StepWithInactive(benchmark::State& state) {
  eng::World world;
  Populate(world, 1000, static_cast<int>(state.range(0)));
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(StepWithInactive)->Arg(1000)->Arg(10000);

void StepWithWaitingRoutines(benchmark::State& state) {
  eng::World world;
  auto& sleeper = world.CreateGameObject("s").AddComponent<Sleeper>();
  // One component owns all the routines, so their number grows without adding objects.
  for (int i = 0; i < state.range(0); ++i) sleeper.StartRoutine(sleeper.Nap());
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(StepWithWaitingRoutines)->Arg(1000);

void RefGet(benchmark::State& state) {
  eng::World world;
  std::vector<eng::Ref<Spinner>> refs;
  for (int i = 0; i < 1000; ++i)
    refs.emplace_back(world.CreateGameObject("r").AddComponent<Spinner>());
  for (auto _ : state) {
    for (const auto& r : refs) benchmark::DoNotOptimize(r.Get());
  }
  // One iteration makes 1000 Get calls, so the reported rate is per call.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(RefGet);

}  // namespace

BENCHMARK_MAIN();
