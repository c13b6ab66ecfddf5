/*
 * Answers a dependency check with the scenario's status after its latency; the two methods differ
 * only in the hub call that delivers it.
 */
#include "platform/services/dependency_check.h"

#include "platform/services/service_hub.h"

namespace platform {

void DependencyCheck::CheckAndFixOnMainThread(std::string_view service, Answer onMain) {
  hub_.journal().Write(service, "check_dependencies");
  const DependencyStatus status = hub_.scenario().dependencies;
  hub_.Deliver(hub_.scenario().latency, [onMain = std::move(onMain), status] {
    if (onMain) onMain(status);
  });
}

void DependencyCheck::CheckAndFix(std::string_view service, Answer anywhere) {
  hub_.journal().Write(service, "check_dependencies");
  // Read now and copied into the answer, so the callback, which may run on another thread, does
  // not touch the scenario.
  const DependencyStatus status = hub_.scenario().dependencies;
  hub_.DeliverOffMain(hub_.scenario().latency, [anywhere = std::move(anywhere), status] {
    if (anywhere) anywhere(status);
  });
}

}  // namespace platform
