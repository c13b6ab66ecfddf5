#pragma once
// An analytics event as an object: its name and its parameters, each a name with a text or
// number value.
#include <string>
#include <vector>

#include "platform/services/analytics_backend.h"

namespace quarlo {

using TrackingParameter = platform::AnalyticsParameter;

class ITrackingScript {
 public:
  virtual ~ITrackingScript() = default;
  virtual std::string EventName() const = 0;
  virtual std::vector<TrackingParameter> Parameters() const = 0;
};

}  // namespace quarlo
