/*
 * Schedules the services' answers and brings them to the main thread. In the normal mode Deliver
 * queues a timer, Advance picks out the due ones, and Post passes each to the sink or, without
 * one, to the inbox that Advance then drains. In worker mode a thread sleeps and posts instead,
 * bypassing the timers. The sink, the inbox and the running-worker count are shared with those
 * threads and guarded by postLock_.
 */
#include "platform/services/service_hub.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/world.h"
#include "platform/services/analytics_backend.h"
#include "platform/services/attribution_backend.h"
#include "platform/services/dependency_check.h"
#include "platform/services/insights_backend.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/messaging_backend.h"
#include "platform/services/notifications.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config_backend.h"
#include "platform/services/store_review.h"
#include "platform/services/toast.h"

namespace platform {
namespace {

// A worker answers after a real wait of the answer's latency, kept short so tests stay quick.
constexpr float kLongestWorkerWait = 0.05f;

// Builds the service in its slot on first use and returns the same one afterwards. The slot has no
// lock, so first uses must not race between threads.
template <class T>
T& Made(std::unique_ptr<T>& slot, ServiceHub& hub) {
  if (!slot) slot = std::make_unique<T>(hub);
  return *slot;
}

}  // namespace

ServiceHub::ServiceHub(eng::World& world) : world_(world), journal_(world) {}

// Workers capture this hub, so they must finish before its members are destroyed.
ServiceHub::~ServiceHub() { JoinWorkers(); }

ServiceHub& ServiceHub::Of(eng::World& world) { return world.Service<ServiceHub>(); }

double ServiceHub::gameNow() const { return world_.clock().time(); }

LocalDateTime ServiceHub::localNow() const {
  if (!scenario_.localTime) return SystemLocalNow();
  // Whole seconds only: at an unscaled time of 2.9 the clock has moved on by 2 seconds.
  return AddSeconds(*scenario_.localTime, static_cast<long long>(std::floor(now_)));
}

void ServiceHub::SetSink(Sink sink) {
  // Joined before the lock is taken, since a finishing worker needs that lock and would otherwise
  // deadlock with the join. Their last answers still reach the old sink.
  if (!sink) JoinWorkers();
  std::lock_guard guard(postLock_);
  sink_ = std::move(sink);
  if (!sink_) return;
  // What waited for the sink goes there first, in order.
  while (!inbox_.empty()) {
    // Runs with postLock_ held, here and in Post, so a sink must queue the action rather than run
    // it: an action that reached the hub's lock again would deadlock.
    sink_(std::move(inbox_.front()));
    inbox_.pop_front();
  }
}

void ServiceHub::Deliver(float delay, Action onMain) {
  if (scenario_.workerThread) {
    StartWorker(delay, [this, onMain = std::move(onMain)]() mutable { Post(std::move(onMain)); });
    return;
  }
  // A negative delay counts as zero, and even then the action waits for an Advance.
  timers_.push_back({now_ + std::max(0.0f, delay), nextOrder_++, std::move(onMain)});
}

void ServiceHub::DeliverOffMain(float delay, Action action) {
  if (scenario_.workerThread) {
    StartWorker(delay, std::move(action));
    return;
  }
  Deliver(delay, std::move(action));
}

void ServiceHub::Advance(double now) {
  // Time never runs backwards here; a smaller value leaves the clock where it was.
  now_ = std::max(now_, now);
  // Quiet frames allocate nothing: the work below starts only when an answer is due.
  const bool anyDue =
      std::any_of(timers_.begin(), timers_.end(), [this](const Timer& t) { return t.due <= now_; });
  if (anyDue) {
    // Due answers leave in the order of their due times, ties in the order of their calls.
    std::vector<Timer> due;
    std::vector<Timer> later;
    for (Timer& t : timers_) (t.due <= now_ ? due : later).push_back(std::move(t));
    timers_ = std::move(later);
    // With dues 1.0, 0.5 and 1.0 for orders 2, 3 and 4, the answers leave as 3, 2, 4. The order
    // number is needed because std::sort does not keep ties in place.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Timer& t : due) Post(std::move(t.action));
  }
  // Without a sink the inbox is the main thread's queue.
  std::vector<Action> ready;
  {
    std::lock_guard guard(postLock_);
    if (sink_ || inbox_.empty()) return;
    // Moved out so the actions run without the lock. One that calls Deliver adds a timer, which a
    // later Advance handles.
    ready.assign(std::make_move_iterator(inbox_.begin()), std::make_move_iterator(inbox_.end()));
    inbox_.clear();
  }
  for (Action& action : ready) {
    if (action) action();
  }
}

bool ServiceHub::idle() const {
  std::lock_guard guard(postLock_);
  // A worker is counted until its action has returned, so its answer is already posted when the
  // count drops and no gap looks idle.
  return timers_.empty() && inbox_.empty() && workersRunning_ == 0;
}

void ServiceHub::Post(Action action) {
  std::lock_guard guard(postLock_);
  if (sink_) {
    sink_(std::move(action));
  } else {
    inbox_.push_back(std::move(action));
  }
}

void ServiceHub::StartWorker(float delay, Action action) {
  {
    std::lock_guard guard(postLock_);
    // Counted before the thread starts, so idle() cannot miss a worker that has not begun running.
    ++workersRunning_;
  }
  // A delay of 2 seconds waits 0.05 and one of 0.02 waits 0.02. Longer delays all collapse to the
  // same wait, so worker answers may arrive in a different order from their delays.
  const float wait = std::clamp(delay, 0.0f, kLongestWorkerWait);
  workers_.emplace_back([this, wait, action = std::move(action)] {
    std::this_thread::sleep_for(std::chrono::duration<float>(wait));
    if (action) action();
    std::lock_guard guard(postLock_);
    --workersRunning_;
  });
}

// Finished threads also stay in the list until this runs, because destroying a joinable
// std::thread ends the program.
void ServiceHub::JoinWorkers() {
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  workers_.clear();
}

DependencyCheck& ServiceHub::dependencies() { return Made(dependencies_, *this); }
AnalyticsBackend& ServiceHub::analytics() { return Made(analytics_, *this); }
RemoteConfigBackend& ServiceHub::remoteConfig() { return Made(remoteConfig_, *this); }
MessagingBackend& ServiceHub::messaging() { return Made(messaging_, *this); }
AttributionBackend& ServiceHub::attribution() { return Made(attribution_, *this); }
Notifications& ServiceHub::notifications() { return Made(notifications_, *this); }
Reachability& ServiceHub::reachability() { return Made(reachability_, *this); }
MediationBackend& ServiceHub::mediation() { return Made(mediation_, *this); }
InsightsBackend& ServiceHub::insights() { return Made(insights_, *this); }
StoreReview& ServiceHub::storeReview() { return Made(storeReview_, *this); }
Toast& ServiceHub::toast() { return Made(toast_, *this); }

}  // namespace platform
