/*
 * Forwards configuration requests to the world's registered service and copes with its absence.
 * Both the read and the wait log the same error when no service exists; the wait then polls until
 * data is fetched or a deadline passes.
 */
#include "sdk/core/remote/remote_config_utility.h"

#include "engine/core/time.h"
#include "sdk/core/console/i_remote_config.h"
#include "sdk/core/logging/debugger.h"

namespace quarlo {

bool RemoteConfigUtility::Exist(eng::World& world) { return IRemoteConfig::Exist(world); }

std::string RemoteConfigUtility::GetRemoteConfigData(eng::World& world, std::string_view key,
                                                     std::string_view defaultValue) {
  // Checked first because the service pointer is dereferenced below.
  if (!Exist(world)) {
    Debugger::LogError(world, kMissing);
    return std::string(defaultValue);
  }
  return IRemoteConfig::Global(world)->GetRemoteConfigData(key, defaultValue);
}

eng::Routine RemoteConfigUtility::WaitForRemoteConfig(eng::World& world) {
  if (!Exist(world)) {
    Debugger::LogError(world, kMissing);
    co_return;
  }
  const float deadline = eng::Time::realtimeSinceStartup(world) + kWaitSeconds;
  while (true) {
    // Looked up at every check: the service may go away while we wait.
    if (Exist(world) && IRemoteConfig::Global(world)->IsDataFetched()) co_return;
    // Tested after the fetch check, so data that arrives during the last pause still counts.
    // Started at 100 s, the wait times out at the first check later than 120 s.
    if (eng::Time::realtimeSinceStartup(world) > deadline) {
      Debugger::LogError(world, "RemoteConfig data fetch timeout.");
      co_return;
    }
    co_await eng::RealSeconds{1};
  }
}

}  // namespace quarlo
