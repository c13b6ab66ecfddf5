#pragma once
// The analytics service's global interface, through which the ad package sends its records. The
// console only asks whether one is registered.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"
#include "sdk/core/tracking/i_tracking_script.h"

namespace quarlo {

class IFirebaseTracking : public IGlobalService<IFirebaseTracking> {
 public:
  SF_INTERFACE("Quarlo.IFirebaseTracking")
  virtual ~IFirebaseTracking() = default;

  virtual void LogEvent(std::string_view eventName,
                        const std::vector<TrackingParameter>& parameters) = 0;
  virtual void LogEvent(const ITrackingScript& trackingElement) {
    LogEvent(trackingElement.EventName(), trackingElement.Parameters());
  }
  virtual void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) = 0;
};

}  // namespace quarlo
