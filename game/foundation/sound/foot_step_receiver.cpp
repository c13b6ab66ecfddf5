/*
 * Turns named events into one-shot 2D sounds, each with its own fixed volume; only the footstep
 * picks at random from a list.
 */
#include "game/foundation/sound/foot_step_receiver.h"

#include "engine/core/named_ops.h"
#include "game/foundation/sound/one_shot.h"

namespace game {

void FootStepReceiver::FootStep() {
  // Without this return an empty list would yield a null clip and the audio layer would warn on
  // each step.
  if (clip.empty()) return;
  PlayTempAudio2D(world(), RandomClip(world(), clip), 0.3f);
}
void FootStepReceiver::Jump() { PlayTempAudio2D(world(), jump, 0.1f); }
void FootStepReceiver::Slide() { PlayTempAudio2D(world(), slide, 1); }
void FootStepReceiver::ShootWeb() { PlayTempAudio2D(world(), shootweb, 1); }

}  // namespace game

SF_REGISTER(game::FootStepReceiver, "Game.FootStepReceiver", SF_BASES(eng::Component));
SF_OPERATIONS(game::FootStepReceiver, eng::Component,
              eng::op("FootStep", &game::FootStepReceiver::FootStep),
              eng::op("Jump", &game::FootStepReceiver::Jump),
              eng::op("Slide", &game::FootStepReceiver::Slide),
              eng::op("ShootWeb", &game::FootStepReceiver::ShootWeb));
