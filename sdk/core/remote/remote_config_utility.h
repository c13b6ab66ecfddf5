#pragma once
// Static access to the registered remote configuration.
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace eng {
class World;
}

namespace quarlo {

class RemoteConfigUtility {
 public:
  static constexpr std::string_view kMissing =
      "RemoteConfig is not exist, please check if you have implemented IRemoteConfig.";
  static constexpr float kWaitSeconds = 20;

  static bool Exist(eng::World& world);
  // The service's answer; without a service, the error above and defaultValue.
  static std::string GetRemoteConfigData(eng::World& world, std::string_view key,
                                         std::string_view defaultValue);
  // Ends once a fetch has been read (checked once a second of real time), or after 20 s of real
  // time with "RemoteConfig data fetch timeout.". The real time is that world's, and the world
  // must outlive the routine.
  static eng::Routine WaitForRemoteConfig(eng::World& world);
};

}  // namespace quarlo
