/*
 * Passes a component's requests on to its world: enabling to Reconcile, routines and delayed calls
 * to their schedulers. The world is reached through gameObject_, so these calls need an owner;
 * only SetEnabled checks for one. Requests that cannot be met are dropped, some with a warning.
 */
#include "engine/core/component.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an owner only the flag changes, as there is no world yet to tell.
  if (gameObject_) gameObject_->world().Reconcile(*this);
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine) return {};
  if (destroying_ || gameObject_->destroying_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("a routine of " + TypeName(typeid(*this)) + " could not start: '" +
                 gameObject_->name() + "' is inactive or being destroyed");
    return {};
  }
  return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(*this, handle); }

void Component::StopAllRoutines() { world().routines().StopAll(*this); }

void Component::Invoke(std::string_view operation, float delaySeconds) {
  ScheduleInvoke(operation, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float rateSeconds) {
  // Zero is refused because ScheduleInvoke is given rate 0 for a single call; the negated test
  // refuses NaN as well.
  if (!(rateSeconds > 0)) {
    Log::Warning("InvokeRepeating: " + TypeName(typeid(*this)) + "." + std::string(operation) +
                 " refused: the repeat rate must be positive");
    return;
  }
  ScheduleInvoke(operation, delaySeconds, rateSeconds);
}

void Component::ScheduleInvoke(std::string_view operation, float delaySeconds, float rateSeconds) {
  const Operation* op = Operations::Find(*this, operation);
  if (!op) {
    Log::Warning("Invoke: " + TypeName(typeid(*this)) + " has no operation '" +
                 std::string(operation) + "'");
    return;
  }
  if (op->arg != ArgKind::None) {
    Log::Warning("Invoke: " + TypeName(typeid(*this)) + "." + op->name +
                 " takes an argument; delayed calls pass none");
    return;
  }
  // Tested after the name and argument checks, so a wrong name is reported even on a dying object.
  // An inactive object is no obstacle here, unlike in StartRoutine.
  if (destroying_ || gameObject_->destroying_) return;
  world().invokes().Add(*this, *op, delaySeconds, rateSeconds);
}

void Component::CancelInvoke() { world().invokes().Cancel(*this, {}); }

void Component::CancelInvoke(std::string_view operation) {
  // An empty name is what CancelInvoke() passes to mean every operation, so it is stopped here
  // rather than cancelling them all.
  if (!operation.empty()) world().invokes().Cancel(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return !operation.empty() && world().invokes().IsPending(*this, operation);
}

bool Component::IsInvoking() const { return world().invokes().IsPending(*this, {}); }

}  // namespace eng
