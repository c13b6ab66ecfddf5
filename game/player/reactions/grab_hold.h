#pragma once
// What the two boss holds share: the hero turned to face the holder's front and carried to the
// hold point in front of it. The tweens belong to the hold and stop with it.
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "game/player/states/grab_victim_state.h"

namespace game::reaction {

class GrabHold {
 public:
  // Faces the holder's front in faceSeconds and moves the body to holder + forward * reach + 1 m
  // up in moveSeconds. A holder already gone leaves the hero where it is.
  void Begin(GrabVictimState& victim, float reach, float faceSeconds, float moveSeconds);
  void End();

  // Where the hold carries the hero for a holder at that place and facing.
  static eng::Vec3 HoldPoint(const eng::Transform& holder, float reach);

 private:
  eng::Tween face_;
  eng::Tween move_;
};

}  // namespace game::reaction
