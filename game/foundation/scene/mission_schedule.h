#pragma once
// What the start of the game needs of the mission scheduler, whose class lives in a library above
// this one: whether missions are on, switching it on, where the next main mission stands, and the
// rated ends that the UI shell shows.
#include "engine/core/event.h"

namespace eng {
class Transform;
}

namespace game {

struct MissionResult;

class IMissionSchedule {
 public:
  virtual bool MissionsOn() const = 0;
  // Activates the scheduler's object; it starts the next main mission when it starts.
  virtual void SwitchOn() = 0;
  // The next main mission (the one the stored index points at) in its place, or null.
  virtual eng::Transform* NextMissionPlace() = 0;
  // Raised with each mission end that wants the result panel.
  virtual eng::Event<const MissionResult&>& MissionCompleteEvent() = 0;

 protected:
  ~IMissionSchedule() = default;
};

}  // namespace game
