#pragma once
// The facade through which the senders hand records to the live analytics controller.
#include "game/liveops/tracker_controller.h"

namespace game::Analytics {

class Tracker {
 public:
  template <class Record>
  static void LogEvent(const Record& eventType) {
    if (TrackerController* controller = TrackerController::Instance()) {
      controller->LogEvent(eventType);
    }
  }

  template <class Record>
  static void SetUserProperties(const Record& eventType) {
    if (TrackerController* controller = TrackerController::Instance()) {
      controller->SetUserProperties(eventType);
    }
  }
};

}  // namespace game::Analytics
