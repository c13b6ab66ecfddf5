/*
 * Carries a footstep event from the receiver to the handler and on to the SFX manager, which
 * applies the mute setting. Left and right feet end in the same sound at the same volume, and an
 * unset reference anywhere on the way drops the step silently.
 */
#include "engine/core/named_ops.h"
#include "game/foundation/sound/animation_event_handler.h"
#include "game/foundation/sound/animation_event_receiver.h"

namespace game {

void AnimationEventHandler::FootL() {
  if (SFXManager* sfx = sfxManager.Get()) sfx->PlayFootStep(kFootStepVolume);
}
void AnimationEventHandler::FootR() {
  if (SFXManager* sfx = sfxManager.Get()) sfx->PlayFootStep(kFootStepVolume);
}

void AnimationEventReceiver::FootL() {
  if (AnimationEventHandler* h = handler.Get()) h->FootL();
}
void AnimationEventReceiver::FootR() {
  if (AnimationEventHandler* h = handler.Get()) h->FootR();
}

}  // namespace game

SF_REGISTER(game::AnimationEventHandler, "Game.AnimationEventHandler", SF_BASES(eng::Component));
SF_REGISTER(game::AnimationEventReceiver, "Game.AnimationEventReceiver", SF_BASES(eng::Component));
// Both classes expose the same two operation names, so a rename must keep the names the events
// use.
SF_OPERATIONS(game::AnimationEventHandler, eng::Component,
              eng::op("FootL", &game::AnimationEventHandler::FootL),
              eng::op("FootR", &game::AnimationEventHandler::FootR));
SF_OPERATIONS(game::AnimationEventReceiver, eng::Component,
              eng::op("FootL", &game::AnimationEventReceiver::FootL),
              eng::op("FootR", &game::AnimationEventReceiver::FootR));
