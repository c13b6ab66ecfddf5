#pragma once
// The facade through which the senders hand records to the world's live analytics controller.
#include "game/liveops/tracker_controller.h"

namespace game::Analytics {

class Tracker {
 public:
  template <class Record>
  static void LogEvent(eng::World& world, const Record& eventType) {
    if (TrackerController* controller = TrackerController::Instance(world)) {
      controller->LogEvent(eventType);
    }
  }

  template <class Record>
  static void SetUserProperties(eng::World& world, const Record& eventType) {
    if (TrackerController* controller = TrackerController::Instance(world)) {
      controller->SetUserProperties(eventType);
    }
  }
};

}  // namespace game::Analytics
