#include "sdk/core/remote/remote_config_utility.h"

#include "engine/core/time.h"
#include "sdk/core/console/i_remote_config.h"
#include "sdk/core/logging/debugger.h"

namespace quarlo {

bool RemoteConfigUtility::Exist() { return IRemoteConfig::Exist(); }

std::string RemoteConfigUtility::GetRemoteConfigData(std::string_view key,
                                                     std::string_view defaultValue) {
  if (!Exist()) {
    Debugger::LogError(kMissing);
    return std::string(defaultValue);
  }
  return IRemoteConfig::Global()->GetRemoteConfigData(key, defaultValue);
}

eng::Routine RemoteConfigUtility::WaitForRemoteConfig(const eng::World& world) {
  if (!Exist()) {
    Debugger::LogError(kMissing);
    co_return;
  }
  const float deadline = eng::Time::realtimeSinceStartup(world) + kWaitSeconds;
  while (true) {
    // Looked up at every check: the service may go away while we wait.
    if (Exist() && IRemoteConfig::Global()->IsDataFetched()) co_return;
    if (eng::Time::realtimeSinceStartup(world) > deadline) {
      Debugger::LogError("RemoteConfig data fetch timeout.");
      co_return;
    }
    co_await eng::RealSeconds{1};
  }
}

}  // namespace quarlo
