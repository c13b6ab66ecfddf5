#pragma once
// The mission scheduler as the start of the game sees it, for tests of what switches it on:
// missions are on, switching it on shows as its object going active (as the real scheduler's
// does), there is no next mission, and its rated ends can be raised by hand.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/register_type.h"
#include "game/foundation/scene/mission_schedule.h"

namespace game::test {

class SwitchOnSchedule : public eng::Component, public IMissionSchedule {
  SF_TYPE(SwitchOnSchedule)
 public:
  bool MissionsOn() const override { return true; }
  void SwitchOn() override { gameObject().SetActive(true); }
  eng::Transform* NextMissionPlace() override { return nullptr; }
  eng::Event<const MissionResult&>& MissionCompleteEvent() override { return missionComplete; }
  eng::Event<const MissionResult&> missionComplete;
};

}  // namespace game::test
