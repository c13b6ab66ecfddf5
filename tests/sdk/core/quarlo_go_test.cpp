/*
 * Checks how a world's QuarloGo runs routines, delayed actions and actions handed over from other
 * threads. Each test gives work to the runner and then advances the world with Step or
 * StepSeconds, because queued and delayed actions run only while the world is stepped. Captured
 * log lines show whether a failing or null action was reported. Actions capture locals of the test
 * by reference, so the stepping and any thread join must be over before the test returns.
 */
#include "sdk/core/runner/quarlo_go.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/sdk/core/test_support.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class QuarloGoTest : public eng::test::WorldFixture {
 protected:
  std::vector<std::string> Errors() { return LinesAt(log(), eng::LogLevel::Error); }
};

TEST_F(QuarloGoTest, InstanceIsOneObjectKeptAcrossSceneLoads) {
  SetScenes({"first", "second"}, [](eng::World&, eng::Scene&, int) {});
  world().LoadScene(0);
  Step();

  QuarloGo& runner = QuarloGo::Instance(world());
  EXPECT_EQ(&QuarloGo::Instance(world()), &runner);
  world().LoadScene(1);
  Step();
  EXPECT_EQ(&QuarloGo::Instance(world()), &runner);
  EXPECT_EQ(CountObjectsNamed(world(), "QuarloGo"), 1);
}

TEST_F(QuarloGoTest, RunnerThatWokeLastIsTheOneInUse) {
  QuarloGo& made = QuarloGo::Instance(world());
  // Adding the component is enough to take over from the runner made on demand; no step is needed
  // in between.
  QuarloGo& placed = CreateObject("Placed").AddComponent<QuarloGo>();
  EXPECT_NE(&made, &placed);
  EXPECT_EQ(&QuarloGo::Instance(world()), &placed);
}

eng::Routine MarkNextFrame(int* frames) {
  co_await eng::NextFrame{};
  ++*frames;
}

TEST_F(QuarloGoTest, StartedRoutineRunsOnTheWorldsRunnerMadeForIt) {
  int frames = 0;
  EXPECT_TRUE(QuarloGo::SStartCoroutine(world(), MarkNextFrame(&frames)));
  EXPECT_EQ(CountObjectsNamed(world(), "QuarloGo"), 1);
  // The routine adds one after a single wait and then ends, so the second step must leave the
  // count at 1.
  Step(2);
  EXPECT_EQ(frames, 1);
}

TEST_F(QuarloGoTest, DelayedActionWaitsInScaledGameTime) {
  eng::Time::SetTimeScale(world(), 0.5f);
  int runs = 0;
  QuarloGo::Instance(world()).InvokeDelay([&] { ++runs; }, 2);

  // At scale 0.5, 3.9 real seconds are 1.95 game seconds, just short of the delay of 2; the next
  // 0.2 bring it to 2.05.
  StepSeconds(3.9f);
  EXPECT_EQ(runs, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(runs, 1);
  StepSeconds(5);
  EXPECT_EQ(runs, 1);
}

TEST_F(QuarloGoTest, DelayedActionStandsStillAtTimeScaleZero) {
  eng::Time::SetTimeScale(world(), 0);
  int runs = 0;
  QuarloGo::Instance(world()).InvokeDelay([&] { ++runs; }, 0.1f);
  QuarloGo::Instance(world()).InvokeDelay(nullptr, 0.1f);
  StepSeconds(5);
  EXPECT_EQ(runs, 0);

  eng::Time::SetTimeScale(world(), 1);
  // Both delays of 0.1 fall due here, so the empty log also shows that the null action is passed
  // over silently.
  StepSeconds(0.2f);
  EXPECT_EQ(runs, 1);
  EXPECT_THAT(log().Lines(), IsEmpty());
}

TEST_F(QuarloGoTest, WorkerActionsRunInQueueOrderAndAFailureIsSkipped) {
  QuarloGo& runner = QuarloGo::Instance(world());
  std::vector<int> ran;
  std::thread worker([&] {
    runner.InvokeOnMainThread([&] { ran.push_back(1); });
    runner.InvokeOnMainThread([&] {
      ran.push_back(2);
      throw std::runtime_error("callback failed");
    });
    runner.InvokeOnMainThread(nullptr);
    runner.InvokeOnMainThread([&] { ran.push_back(3); });
  });
  // Joining first means that all four calls are queued before the step, and that the vector is
  // read with no other thread running.
  worker.join();
  EXPECT_THAT(ran, IsEmpty());

  Step();
  // The second action records its number before it throws, so 2 is in the list although the action
  // failed.
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
  EXPECT_THAT(Errors(), ElementsAre("QuarloGo: main-thread action failed: callback failed"));
}

TEST_F(QuarloGoTest, ActionQueuedByAnActionRunsInTheSameDrain) {
  QuarloGo& runner = QuarloGo::Instance(world());
  std::vector<std::string> ran;
  runner.InvokeOnMainThread([&] {
    ran.push_back("outer");
    runner.InvokeOnMainThread([&] { ran.push_back("inner"); });
  });
  Step();
  EXPECT_THAT(ran, ElementsAre("outer", "inner"));
}

TEST_F(QuarloGoTest, WorkerQueuingWhileAnActionWaitsForItIsNotBlocked) {
  QuarloGo& runner = QuarloGo::Instance(world());
  std::thread worker;
  bool workerFinished = false;
  bool workerActionRan = false;
  runner.InvokeOnMainThread([&] {
    std::promise<void> queued;
    std::future<void> done = queued.get_future();
    worker = std::thread([&runner, &workerActionRan, queued = std::move(queued)]() mutable {
      runner.InvokeOnMainThread([&] { workerActionRan = true; });
      queued.set_value();
    });
    // The wait is bounded so that a drain holding the queue lock would give a failed expectation,
    // not a deadlock: the wait would time out, the drain would go on and the worker could then
    // finish.
    workerFinished = done.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  });

  Step();
  worker.join();
  // The worker queues its action while the drain is still running, so the single step must run
  // that action too.
  EXPECT_TRUE(workerFinished) << "the worker waited on the queue lock held by the drain";
  EXPECT_TRUE(workerActionRan);
}

}  // namespace
}  // namespace quarlo::test
