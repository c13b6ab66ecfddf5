#include "sdk/core/tracking/firebase_tracking_utility.h"

#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/logging/debugger.h"

namespace quarlo {

bool FirebaseTrackingUtility::Exist() {
  if (IFirebaseTracking::Exist()) return true;
  Debugger::LogError("FirebaseTracking is not initialized");
  return false;
}

void FirebaseTrackingUtility::LogEvent(const ITrackingScript& trackingElement) {
  if (Exist()) IFirebaseTracking::Global()->LogEvent(trackingElement);
}

void FirebaseTrackingUtility::SetUserProperty(std::string_view propertyName,
                                              std::string_view propertyValue) {
  if (Exist()) IFirebaseTracking::Global()->SetUserProperty(propertyName, propertyValue);
}

}  // namespace quarlo
