#pragma once
// Static access to the registered analytics service, for code that holds no reference to it.
#include <string_view>

#include "sdk/core/tracking/i_tracking_script.h"

namespace eng {
class World;
}

namespace quarlo {

class FirebaseTrackingUtility {
 public:
  // False, after the error "FirebaseTracking is not initialized", when none is registered.
  static bool Exist(eng::World& world);
  static void LogEvent(eng::World& world, const ITrackingScript& trackingElement);
  static void SetUserProperty(eng::World& world, std::string_view propertyName,
                              std::string_view propertyValue);
};

}  // namespace quarlo
