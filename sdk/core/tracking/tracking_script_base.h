#pragma once
// Base of the event objects that send themselves through the registered analytics service.
#include "sdk/core/tracking/i_tracking_script.h"

namespace quarlo {

class TrackingScriptBase : public ITrackingScript {
 public:
  // Through the global analytics service; without one the lookup logs its error and the event
  // is dropped.
  void Track() const;
};

}  // namespace quarlo
