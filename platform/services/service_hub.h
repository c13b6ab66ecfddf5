#pragma once
// The phone's services, done locally, for one world (analytics, remote configuration, messaging,
// attribution, notifications, reachability, ad mediation, bid insights, the store's review flow
// and the toast): the scenario
// they follow, the journal of what they were asked, and the delivery of their answers. Each service
// is made on first use.
//
// Answers reach the main thread through a sink, the runner's main-thread queue (SetSink); before
// one is connected they wait in the hub's own inbox and run at Advance. Normally an answer is
// due a latency after its call, in the world's unscaled time, and Advance hands the due ones to
// the sink in call order, so a seeded run repeats. In the worker-thread mode of the scenario each
// answer comes from a worker thread instead, as on the phone, and the sink marshals it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/service_journal.h"
#include "platform/services/service_scenario.h"

namespace eng {
class World;
}

namespace platform {

class AnalyticsBackend;
class AttributionBackend;
class DependencyCheck;
class InsightsBackend;
class MediationBackend;
class MessagingBackend;
class Notifications;
class Reachability;
class RemoteConfigBackend;
class StoreReview;
class Toast;

class ServiceHub {
 public:
  using Action = std::function<void()>;
  using Sink = std::function<void(Action)>;

  explicit ServiceHub(eng::World& world);
  ~ServiceHub();
  ServiceHub(const ServiceHub&) = delete;
  ServiceHub& operator=(const ServiceHub&) = delete;

  // The world's hub, made on first use.
  static ServiceHub& Of(eng::World& world);

  // Set before the services are first used; services made earlier keep what they read.
  void SetScenario(ServiceScenario scenario) { scenario_ = std::move(scenario); }
  const ServiceScenario& scenario() const { return scenario_; }
  ServiceJournal& journal() { return journal_; }
  const ServiceJournal& journal() const { return journal_; }

  // sink must be safe to call from any thread. An empty sink waits for the workers to finish and
  // goes back to the inbox.
  void SetSink(Sink sink);

  // onMain runs on the main thread after delay seconds.
  void Deliver(float delay, Action onMain);
  // Like Deliver, except that in the worker-thread mode action runs on the worker itself.
  void DeliverOffMain(float delay, Action action);
  // Main thread, once a frame: now is the world's unscaled time.
  void Advance(double now);
  double now() const { return now_; }
  // The world's game time, as the journal stamps lines.
  double gameNow() const;
  // The phone's wall clock: the scenario's local time moved on by the unscaled time, or the
  // system's.
  LocalDateTime localNow() const;
  // No answer is waiting.
  bool idle() const;

  DependencyCheck& dependencies();
  AnalyticsBackend& analytics();
  RemoteConfigBackend& remoteConfig();
  MessagingBackend& messaging();
  AttributionBackend& attribution();
  Notifications& notifications();
  Reachability& reachability();
  MediationBackend& mediation();
  InsightsBackend& insights();
  StoreReview& storeReview();
  Toast& toast();

 private:
  struct Timer {
    double due;
    std::uint64_t order;
    Action action;
  };

  void Post(Action action);
  void StartWorker(float delay, Action action);
  void JoinWorkers();

  eng::World& world_;
  ServiceScenario scenario_;
  ServiceJournal journal_;
  double now_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Timer> timers_;

  mutable std::mutex postLock_;
  Sink sink_;
  std::deque<Action> inbox_;
  int workersRunning_ = 0;
  std::vector<std::thread> workers_;

  std::unique_ptr<DependencyCheck> dependencies_;
  std::unique_ptr<AnalyticsBackend> analytics_;
  std::unique_ptr<RemoteConfigBackend> remoteConfig_;
  std::unique_ptr<MessagingBackend> messaging_;
  std::unique_ptr<AttributionBackend> attribution_;
  std::unique_ptr<Notifications> notifications_;
  std::unique_ptr<Reachability> reachability_;
  std::unique_ptr<MediationBackend> mediation_;
  std::unique_ptr<InsightsBackend> insights_;
  std::unique_ptr<StoreReview> storeReview_;
  std::unique_ptr<Toast> toast_;
};

}  // namespace platform
