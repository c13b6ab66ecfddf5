#pragma once
// Play time for attribution: whole seconds of game time (paused time does not count), sent as the
// engagement event with "engagement_time" every hour of play and whenever the application pauses
// or quits, so that the values sent add up to the time played. It sits on the persistent
// live-ops object, so it goes on counting in the game scene; seconds counted since the last event
// are lost if the process ends without a pause or quit.
//
// The first one to wake counts; a later copy (the loading scene loaded again) does nothing.
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"

namespace game {

class CheckTimePush : public eng::Component {
  SF_TYPE(CheckTimePush)

  static constexpr int kHour = 3600;

  static CheckTimePush* instance(const eng::World& world) {
    return eng::CurrentInstance<CheckTimePush>(world);
  }

  int timeRun = 0;  // seconds counted since the last engagement event

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  eng::Routine CountSeconds();
  // Sends what has been counted, if anything, and starts again from 0.
  void SendCounted();
  static void SendEngagement(eng::World& world, int seconds);
};

}  // namespace game
