#pragma once
// The check every service makes before it is used. The answer is the scenario's status.
#include <functional>
#include <string_view>

#include "platform/services/dependency_status.h"

namespace platform {

class ServiceHub;

class DependencyCheck {
 public:
  using Answer = std::function<void(DependencyStatus)>;

  explicit DependencyCheck(ServiceHub& hub) : hub_(hub) {}

  // service names the asker in the journal. The answer runs on the main thread.
  void CheckAndFixOnMainThread(std::string_view service, Answer onMain);
  // The answer runs where the check finishes: a worker thread in the worker-thread mode.
  void CheckAndFix(std::string_view service, Answer anywhere);

 private:
  ServiceHub& hub_;
};

}  // namespace platform
