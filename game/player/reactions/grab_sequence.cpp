/*
 * Brackets a boss hold: Begin locks input, plays the clip and starts the carry, and End undoes
 * this even when the clip is cut short.
 */
#include "game/player/reactions/grab_sequence.h"

#include <utility>

#include "game/player/reactions/reaction_rules.h"

namespace game::reaction {

void GrabSequence::Begin(GrabVictimState& victim, const eng::ClipTransition& clip,
                         const HoldTiming& timing, std::function<void()> handOver) {
  SetInputDisabled(victim.world(), true);
  played_ = PlayFromStart(victim, clip);
  hold_.Begin(victim, timing.reach, timing.faceSeconds, timing.moveSeconds);
  // Comes last because without a clip the hand-over runs inside this call; if it ends the hold,
  // the carry must already be running to be stopped.
  AtClipEnd(played_, std::move(handOver));
}

void GrabSequence::End(const eng::World& world) {
  played_.ClearEndCallback();
  hold_.End();
  SetInputDisabled(world, false);
}

}  // namespace game::reaction
