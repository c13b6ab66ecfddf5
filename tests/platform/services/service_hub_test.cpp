// Delivery of the services' answers: in call order after their latency, on the main thread
// through the sink, or from worker threads that the sink marshals.
#include "platform/services/service_hub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/dependency_check.h"
#include "platform/services/remote_config_backend.h"
#include "tests/support/world_fixture.h"

namespace platform {
namespace {

// A main-thread queue like the runner's: any thread posts, the main thread drains.
class Queue {
 public:
  // May be called from any thread, so the push is made under the lock. The action is only stored
  // here; it runs when Drain is called.
  void Post(ServiceHub::Action action) {
    std::lock_guard guard(lock_);
    actions_.push_back(std::move(action));
  }
  // Swaps the waiting actions out under the lock and runs them after releasing it. An action that
  // posts again would otherwise lock a mutex its own thread already holds; as it is, the new one
  // waits for the next Drain. Returns how many actions ran.
  int Drain() {
    std::vector<ServiceHub::Action> now;
    {
      std::lock_guard guard(lock_);
      now.swap(actions_);
    }
    for (auto& action : now) action();
    return static_cast<int>(now.size());
  }

 private:
  std::mutex lock_;
  std::vector<ServiceHub::Action> actions_;
};

class HubTest : public eng::test::WorldFixture {
 protected:
  ServiceHub& hub() { return ServiceHub::Of(world()); }
};

// Advance is given the current time, not a step. At 0.25 only the 0.2 s answer is due; by 0.7 both
// 0.5 s answers are, and the tie goes to the earlier call, so 1 runs before 3.
TEST_F(HubTest, AnswersComeAfterTheirLatencyInDueThenCallOrder) {
  std::vector<int> order;
  hub().Deliver(0.5f, [&] { order.push_back(1); });
  hub().Deliver(0.2f, [&] { order.push_back(2); });
  hub().Deliver(0.5f, [&] { order.push_back(3); });
  hub().Advance(0.1);
  EXPECT_TRUE(order.empty());
  hub().Advance(0.25);
  EXPECT_EQ(order, (std::vector<int>{2}));
  hub().Advance(0.7);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(hub().idle());
}

TEST_F(HubTest, ASinkTakesWhatWaitedAndEveryLaterAnswer) {
  std::vector<int> order;
  hub().Deliver(0, [&] { order.push_back(1); });
  hub().Advance(0);  // no sink yet: the inbox runs here
  EXPECT_EQ(order, (std::vector<int>{1}));
  Queue queue;
  // The sink holds a reference to the local queue, so it has to be cleared before the queue goes
  // out of scope.
  hub().SetSink([&queue](ServiceHub::Action a) { queue.Post(std::move(a)); });
  hub().Deliver(0, [&] { order.push_back(2); });
  hub().Advance(1);
  EXPECT_EQ(order.size(), 1u);  // waits in the queue for the main thread
  EXPECT_EQ(queue.Drain(), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  hub().SetSink(nullptr);
}

TEST_F(HubTest, RemoteValuesAreTheDefaultsUntilAFetchIsActivated) {
  ServiceScenario scenario;
  scenario.remoteConfig.values = {{"bin", 1.9}, {"word", "12"}, {"junk", "abc"}};
  hub().SetScenario(scenario);
  RemoteConfigBackend& remote = hub().remoteConfig();
  // The defaults can be read straight away: the check below sees 2 without any Advance in between.
  remote.SetDefaultsAsync({{"bin", 2}, {"kept", 7}});
  EXPECT_DOUBLE_EQ(remote.GetValue("bin").DoubleValue(), 2);
  bool fetched = false;
  remote.FetchAsync(0, [&](FetchTaskResult task) { fetched = !task.canceled && !task.faulted; });
  hub().Advance(1);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(remote.info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_DOUBLE_EQ(remote.GetValue("bin").DoubleValue(), 2);  // fetched, not yet active
  bool activated = false;
  remote.ActivateAsync([&](bool any) { activated = any; });
  hub().Advance(2);
  EXPECT_TRUE(activated);
  // Each key takes a different path: "bin" has its fetched value, the text "12" converts to a
  // number, "abc" does not and reads as 0, "kept" was not fetched and falls back to its default,
  // and a key known to neither side gives empty text.
  EXPECT_DOUBLE_EQ(remote.GetValue("bin").DoubleValue(), 1.9);
  EXPECT_DOUBLE_EQ(remote.GetValue("word").DoubleValue(), 12);
  EXPECT_DOUBLE_EQ(remote.GetValue("junk").DoubleValue(), 0);
  EXPECT_DOUBLE_EQ(remote.GetValue("kept").DoubleValue(), 7);
  EXPECT_EQ(remote.GetValue("missing").StringValue(), "");
  // The flag is still true from the first activation, so false below also proves that this
  // callback ran.
  remote.ActivateAsync([&](bool any) { activated = any; });
  hub().Advance(3);
  EXPECT_FALSE(activated);  // nothing new to activate
}

// Within the cache expiration a fetch answers from the last one; the server's new values wait.
TEST_F(HubTest, AFetchInsideTheCacheExpirationDoesNotAskTheServer) {
  ServiceScenario scenario;
  scenario.remoteConfig.values = {{"bin", 1}};
  hub().SetScenario(scenario);
  RemoteConfigBackend& remote = hub().remoteConfig();
  remote.FetchAsync(3600, nullptr);
  // Called before the fetch has been answered: bin becomes 1 only if the hub answers the fetch
  // first and the activation second.
  remote.ActivateAsync(nullptr);
  hub().Advance(1);
  EXPECT_DOUBLE_EQ(remote.GetValue("bin").DoubleValue(), 1);
  scenario.remoteConfig.values = {{"bin", 5}};
  hub().SetScenario(scenario);
  struct Case {
    double at;
    double expiration;
    double bin;
  };
  // The first fetch comes well within 3600 s of the last one, so activating leaves bin at 1
  // although the scenario now says 5. With an expiration of 0 the next fetch has to ask again, and
  // bin becomes 5.
  for (const Case& c : {Case{100, 3600, 1}, Case{200, 0, 5}}) {
    SCOPED_TRACE(c.expiration);
    remote.FetchAsync(c.expiration, nullptr);
    hub().Advance(c.at);
    remote.ActivateAsync(nullptr);
    hub().Advance(c.at + 1);
    EXPECT_DOUBLE_EQ(remote.GetValue("bin").DoubleValue(), c.bin);
  }
}

TEST_F(HubTest, FetchOutcomesSetTheLastFetchStatus) {
  struct Case {
    FetchOutcome outcome;
    bool canceled, faulted;
    LastFetchStatus status;
    FetchFailureReason reason;
  };
  // The task flags and the recorded status are separate answers. A pending fetch is neither
  // canceled nor faulted, while a canceled one is not faulted and still records Failure with the
  // reason Error.
  const Case cases[] = {
      {FetchOutcome::Throttled, false, true, LastFetchStatus::Failure,
       FetchFailureReason::Throttled},
      {FetchOutcome::Failure, false, true, LastFetchStatus::Failure, FetchFailureReason::Error},
      {FetchOutcome::Pending, false, false, LastFetchStatus::Pending, FetchFailureReason::Invalid},
      {FetchOutcome::Canceled, true, false, LastFetchStatus::Failure, FetchFailureReason::Error},
  };
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    ServiceScenario scenario;
    scenario.remoteConfig.fetch = c.outcome;
    hub().SetScenario(scenario);
    // Starts as the opposite of what the row expects, {true, false} for Throttled, so a callback
    // that never runs fails the checks instead of passing by chance.
    FetchTaskResult got{!c.canceled, !c.faulted};
    hub().remoteConfig().FetchAsync(0, [&](FetchTaskResult task) { got = task; });
    // The same hub serves all the rows, so its time keeps moving forward from row to row.
    hub().Advance(now += 1);
    EXPECT_EQ(got.canceled, c.canceled);
    EXPECT_EQ(got.faulted, c.faulted);
    EXPECT_EQ(hub().remoteConfig().info().lastFetchStatus, c.status);
    EXPECT_EQ(hub().remoteConfig().info().lastFetchFailureReason, c.reason);
  }
}

// The worker-thread mode answers from other threads: main-thread answers reach the main thread
// only through the sink; an answer meant for anywhere runs on the worker itself. Run under
// ThreadSanitizer too.
TEST_F(HubTest, WorkerThreadAnswersAreMarshalledByTheSink) {
  ServiceScenario scenario;
  scenario.workerThread = true;
  scenario.latency = 0.01f;
  hub().SetScenario(scenario);
  Queue queue;
  hub().SetSink([&queue](ServiceHub::Action a) { queue.Post(std::move(a)); });
  const std::thread::id mainThread = std::this_thread::get_id();
  // A plain vector is enough because its callbacks should run inside Drain on this thread. The two
  // values below are written by workers and read here, so they are atomic.
  std::vector<std::thread::id> onMain;
  std::atomic<int> offMain{0};
  std::atomic<bool> offMainWasWorker{true};
  for (int i = 0; i < 8; ++i) {
    hub().dependencies().CheckAndFixOnMainThread(
        "remote_config", [&](DependencyStatus) { onMain.push_back(std::this_thread::get_id()); });
    hub().dependencies().CheckAndFix("analytics", [&](DependencyStatus) {
      if (std::this_thread::get_id() == mainThread) offMainWasWorker = false;
      ++offMain;
    });
  }
  // Bounds the wait: if an answer is lost, the loop ends after ten seconds and the count checks
  // fail, rather than the test hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((onMain.size() < 8 || offMain.load() < 8) && std::chrono::steady_clock::now() < deadline) {
    queue.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(onMain.size(), 8u);
  EXPECT_EQ(offMain.load(), 8);
  EXPECT_TRUE(offMainWasWorker.load());
  for (std::thread::id id : onMain) EXPECT_EQ(id, mainThread);
  hub().SetSink(nullptr);  // waits for every worker
  EXPECT_TRUE(hub().idle());
}

}  // namespace
}  // namespace platform
