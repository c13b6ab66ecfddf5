/*
 * Answers whether a given state is one of the catalogue's movement states, by comparing instances
 * rather than classes, and registers the catalogue component.
 */
#include "game/player/states/states_ref.h"

#include <array>

namespace game {

bool StatesRef::IsMovementState(const PlayerStateBase* state) const {
  // Unassigned fields put null into the list below, so a null state would otherwise match one of
  // them.
  if (!state) return false;
  // The size must keep step with the list: too many entries fail to compile, too few leave null
  // slots.
  const std::array<const PlayerStateBase*, 35> moving = {
      skitterIdle.Get(),
      walk.Get(),
      stop.Get(),
      jump.Get(),
      jumpHigh.Get(),
      jumpFromClimb.Get(),
      jumpFromSwing.Get(),
      jumpIntro.Get(),
      jumpFromSwingLow.Get(),
      pointJump.Get(),
      cornerJump.Get(),
      land.Get(),
      landFallDam.Get(),
      fall.Get(),
      forwardDive.Get(),
      backwardDive.Get(),
      trickDivePhone.Get(),
      trickDiveThink.Get(),
      trickDiveChill.Get(),
      groundTrick.Get(),
      swimming.Get(),
      waterSkating.Get(),
      airZipAttack.Get(),
      swing.Get(),
      swingFromGround.Get(),
      climb.Get(),
      wallJump.Get(),
      swingFromReverse.Get(),
      glide.Get(),
      glideStop.Get(),
      slingShot.Get(),
      diveSlingShot.Get(),
      airZipFall.Get(),
      airZipDive.Get(),
      airZipDiveReverse.Get(),
  };
  for (const PlayerStateBase* s : moving) {
    if (s == state) return true;
  }
  return false;
}

}  // namespace game

SF_REGISTER(game::StatesRef, "Game.StatesRef", SF_BASES(eng::Component));
