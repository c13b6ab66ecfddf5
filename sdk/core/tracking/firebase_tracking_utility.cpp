/*
 * Passes events and user properties on to the analytics service registered in the given world.
 * Both calls ask Exist first and look the service up only after a yes, so without one the call
 * ends in a logged error, not a null dereference.
 */
#include "sdk/core/tracking/firebase_tracking_utility.h"

#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/logging/debugger.h"

namespace quarlo {

bool FirebaseTrackingUtility::Exist(eng::World& world) {
  if (IFirebaseTracking::Exist(world)) return true;
  Debugger::LogError(world, "FirebaseTracking is not initialized");
  return false;
}

void FirebaseTrackingUtility::LogEvent(eng::World& world, const ITrackingScript& trackingElement) {
  if (Exist(world)) IFirebaseTracking::Global(world)->LogEvent(trackingElement);
}

void FirebaseTrackingUtility::SetUserProperty(eng::World& world, std::string_view propertyName,
                                              std::string_view propertyValue) {
  if (Exist(world)) {
    IFirebaseTracking::Global(world)->SetUserProperty(propertyName, propertyValue);
  }
}

}  // namespace quarlo
