#pragma once
// The drone gadgets: the clip's Shoot event throws a capsule, and half a second later the drone
// takes its place. The release belongs to the throw, not to this state's stay: it completes even
// when the clip has already handed over.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/player/gadgets/clip_gadget_state.h"

namespace game {

class Projectiles;

class FightingDroneState : public ClipGadgetState {
  SF_TYPE(FightingDroneState)

  static constexpr float kReleaseDelay = 0.5f;  // game seconds from the throw
  static constexpr float kThrowLift = 0.5f;     // world up added to the model's facing

  eng::TemplateRef droneProjectile;  // the thrown capsule
  eng::Ref<eng::GameObject> drone;   // parked, inactive, under its anchor

  template <class V>
  void Fields(V& v) {
    ClipGadgetState::Fields(v);
    v("droneProjectile", droneProjectile);
    v("drone", drone);
  }

  void Shoot(bool isLeft) override;

 private:
  Projectiles* Throw(bool isLeft);
  eng::Routine Release(eng::Ref<Projectiles> capsule);
};

}  // namespace game
