/*
 * Keeps one analytics controller per world and passes what it has collected to the analytics
 * service. Awake settles which copy stays, then Start asks for the dependency check whose answer
 * raises the readiness flag. After that, each record is first gathered into the parameter lists by
 * the header's templates and then sent from those lists by the two methods at the end, so the
 * lists hold only the latest record.
 */
#include "game/liveops/tracker_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/device.h"
#include "platform/services/analytics_backend.h"
#include "platform/services/dependency_check.h"
#include "sdk/core/runner/local_services.h"

SF_REGISTER(game::Analytics::TrackerController, "Analytics.TrackerController",
            SF_BASES(eng::Component));

namespace game::Analytics {

TrackerController* TrackerController::Instance(eng::World& world) {
  eng::InstanceSlot<TrackerController>& slot = eng::InstanceSlotOf<TrackerController>(world);
  if (TrackerController* live = slot.Get()) return live;
  TrackerController* found = world.FindFirstOfType<TrackerController>();
  // A found controller is stored so that later calls skip the scene search; a failed search stores
  // nothing and is repeated at the next call.
  if (found) slot.Set(found);
  return found;
}

void TrackerController::Awake() {
  // A later copy leaves before it sets the user id or makes its object persistent.
  if (!eng::InstanceSlotOf<TrackerController>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  // The random per-install id the store keeps, never a hardware id.
  quarlo::LocalServices(world()).analytics().SetUserId(eng::Device::DeviceId(world()));
  world().DontDestroyOnLoad(gameObject());
}

void TrackerController::Start() {
  // A copy that lost the slot must not start a second dependency check.
  if (Instance(world()) != this) return;
  // The answer may come on a worker thread: it only sets the flag (and the log is safe there).
  std::shared_ptr<std::atomic<bool>> ready = firebaseIsReady_;
  quarlo::LocalServices(world()).dependencies().CheckAndFix(
      "analytics", [ready](platform::DependencyStatus status) {
        if (status == platform::DependencyStatus::Available) {
          ready->store(true);
          return;
        }
        eng::Log::Error("Could not resolve all Firebase dependencies: " +
                        std::string(platform::DependencyStatusName(status)));
        eng::Log::Info("google rc failed");
      });
}

void TrackerController::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void TrackerController::SendCollected() {
  if (parameterValue.empty()) return;  // nothing to name the event
  std::vector<platform::AnalyticsParameter> parameters;
  // Both lists grow together, so the return above also keeps size() - 1 from wrapping round. Kept
  // values "x", "y", "z" give an event named "x" with two parameters, "y" and "z".
  parameters.reserve(parameterName.size() - 1);
  for (std::size_t i = 1; i < parameterName.size(); ++i) {
    parameters.push_back({parameterName[i], parameterValue[i]});
  }
  quarlo::LocalServices(world()).analytics().LogEvent(parameterValue[0], parameters);
}

void TrackerController::SetCollectedUserProperty() {
  // A user property needs both a name and a value; values past the second are ignored.
  if (parameterValue.size() < 2) return;
  quarlo::LocalServices(world()).analytics().SetUserProperty(parameterValue[0], parameterValue[1]);
}

}  // namespace game::Analytics
