/*
 * Moves a transform along an eased, bowed path, one step per Update. Play resets the clock and
 * places the icon at the start; until it is called, Update does nothing. The last step clears the
 * flying state and raises onComplete once.
 */
#include "game/ui/reward_flight.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/time.h"

namespace game {

eng::Transform& RewardFlight::Icon() const {
  eng::Transform* flying = icon.Get();
  return flying ? *flying : transform();
}

void RewardFlight::Play() {
  elapsed_ = 0;
  flying_ = true;
  arrived_ = false;
  Place(0);
}

void RewardFlight::Update() {
  if (!flying_) return;
  elapsed_ += eng::Time::unscaledDeltaTime(world());
  // A duration of zero or less gives t = 1 at once, so the flight ends on its first Update.
  const float t = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
  Place(t);
  if (t < 1) return;
  // Both flags are settled before the event, so a listener that calls Play again starts a new
  // flight that nothing here overwrites.
  flying_ = false;
  arrived_ = true;
  onComplete.Raise();
}

void RewardFlight::Place(float t) {
  const eng::Transform* from = start.Get();
  const eng::Transform* to = end.Get();
  eng::Transform& moving = Icon();
  const eng::Vec3 a = from ? from->position() : moving.position();
  const eng::Vec3 b = to ? to->position() : a;
  const float k = eng::EaseValue(ease, t);
  // The bow follows plain t, not the eased k: at t = 0.5 it is 120 * 4 * 0.5 * 0.5 = 120, the full
  // arcHeight.
  eng::Vec3 at = a + (b - a) * k;
  // The bow is 0 at both ends, so the flight lands exactly on the end anchor.
  at.y += arcHeight * 4 * t * (1 - t);
  moving.SetPosition(at);
  const float scale = startScale + (1 - startScale) * k;
  moving.SetLocalScale(eng::Vec3::one * scale);
}

}  // namespace game

SF_REGISTER(game::RewardFlight, "Game.RewardFlight", SF_BASES(eng::Component));
SF_OPERATIONS(game::RewardFlight, eng::Component, eng::op("Play", &game::RewardFlight::Play))
