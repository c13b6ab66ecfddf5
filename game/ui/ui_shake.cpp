/*
 * Counts frame time up to interval, then starts a whole wobble at once as a row of delayed tweens.
 */
#include "game/ui/ui_shake.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace game {

void UIShake::Start() { timer = world().random().Range(0.0f, interval); }

void UIShake::Update() {
  timer += eng::Time::deltaTime(world());
  if (timer <= interval) return;
  timer = 0;
  Wobble();
}

void UIShake::Wobble() {
  // Out, back past the middle, out again ... and home, one rock every tenth of a second.
  const float angles[] = {intensity, -intensity, intensity, -intensity,
                          intensity, -intensity, intensity, 0};
  // Delays run from 0 to 0.7 in steps of 0.1, so each turn starts as the one before ends and the
  // last is home at 0.8 seconds.
  float delay = 0;
  for (float angle : angles) {
    eng::Tween::LocalRotate(transform(), eng::Vec3{0, 0, angle}, kRockSeconds).SetDelay(delay);
    delay += kRockSeconds;
  }
  if (!scaleParent) return;
  if (eng::Transform* parent = transform().parent()) {
    // Up to 1.15 and back takes one second; the parent ends at scale 1 whatever it had before.
    eng::Tween::Scale(*parent, kPulseScale, kPulseSeconds);
    eng::Tween::Scale(*parent, 1.0f, kPulseSeconds).SetDelay(kPulseSeconds);
  }
}

}  // namespace game

SF_REGISTER(game::UIShake, "Game.UIShake", SF_BASES(eng::Component));
