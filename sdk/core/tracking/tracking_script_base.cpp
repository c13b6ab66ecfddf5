/*
 * Sends an event object to the analytics service of the world it holds.
 */
#include "sdk/core/tracking/tracking_script_base.h"

#include "sdk/core/console/i_firebase_tracking.h"

namespace quarlo {

void TrackingScriptBase::Track() const {
  if (IFirebaseTracking* tracking = IFirebaseTracking::Global(world())) tracking->LogEvent(*this);
}

}  // namespace quarlo
