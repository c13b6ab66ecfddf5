#include "game/liveops/play_time.h"

#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/liveops/attribution_event_tokens.h"
#include "game/liveops/attribution_milestones.h"

SF_REGISTER(game::CheckTimePush, "Game.CheckTimePush", SF_BASES(eng::Component));

namespace game {

void CheckTimePush::Awake() { eng::InstanceSlotOf<CheckTimePush>(world()).KeepFirst(*this); }

void CheckTimePush::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void CheckTimePush::Start() {
  if (instance(world()) != this) return;
  timeRun = 0;
  StartRoutine(CountSeconds());
}

eng::Routine CheckTimePush::CountSeconds() {
  // Each second is counted from where the last one ended, not from the frame that noticed it,
  // so the frames' overshoot does not add up to lost time over an hour.
  double secondEnds = eng::Time::time(world());
  while (true) {
    secondEnds += 1;
    co_await eng::Seconds{static_cast<float>(secondEnds - eng::Time::time(world()))};
    ++timeRun;
    if (timeRun >= kHour) {
      timeRun = 0;
      SendEngagement(world(), kHour);
    }
  }
}

void CheckTimePush::OnApplicationPause(bool paused) {
  if (paused && instance(world()) == this) SendCounted();
}

void CheckTimePush::OnApplicationQuit() {
  if (instance(world()) == this) SendCounted();
}

void CheckTimePush::SendCounted() {
  if (timeRun <= 0) return;
  SendEngagement(world(), timeRun);
  timeRun = 0;
}

void CheckTimePush::SendEngagement(eng::World& world, int seconds) {
  const AttributionEventTokens* tokens = AttributionEventTokens::Find(world);
  if (!tokens) return;
  TrackAttributionEvent(world, tokens->engagementToken,
                        {{"engagement_time", std::to_string(seconds)}});
}

}  // namespace game
