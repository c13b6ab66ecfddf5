/*
 * Decides whether a victim can be taken and puts it in the held state. ReceiveGrab runs one line
 * check for both kinds of victim, then splits: with player set the state machine has the last
 * word, without it the enemy above the receiver is marked as held. The two subclasses supply the
 * distance, the flag name and the state machine call.
 */
#include "game/enemies/bosses/grab_receiver.h"

#include "engine/bt/blackboard.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/effects/effects_manager.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

eng::Vec3 GrabReceiver::HoldPoint(const Damageble& boss) const {
  const eng::Transform& at = boss.transform();
  // A boss at the origin facing +z with a hold distance of 3.2 gives (0, 1, 3.2).
  return at.position() + at.forward() * HoldDistance() + eng::Vec3{0, kLineLift, 0};
}

bool GrabReceiver::ReceiveGrab(Damageble& boss) {
  StateMachineController* fsm = player.Get();
  eng::Vec3 from = transform().position();
  if (!fsm) from.y += kLineLift;
  // Tested before anything changes, so a blocked grab leaves the victim as it was.
  if (eng::Physics::Linecast(world(), from, HoldPoint(boss), obstacleLayers)) return false;
  if (fsm) {
    return GrabPlayer(*fsm, MakeHit(&boss.transform(), &fsm->transform(), 0, KnockBackType::None));
  }
  EnemyBase* held = GetComponentInParent<EnemyBase>();
  if (!held) return false;  // a receiver on no enemy holds nothing
  held->SetTarget(&boss);
  if (SceneReferences* refs = SceneReferences::instance(world())) {
    if (IHitParticles* sparks = refs->effectsManager.Get()) {
      sparks->ShowHitSpark(held->transform().position() + held->chestOffset);
    }
  }
  // Raised after SetTarget, so a graph that reacts to the flag finds the boss as the target.
  // Without a board the grab still counts as taken.
  if (eng::bt::Blackboard* board = held->board()) board->SetBool(HeldFlag(), true);
  return true;
}

bool ZedavOdiGrabReceiver::GrabPlayer(StateMachineController& fsm, const HitInfoPtr& hit) const {
  return fsm.ZedavOdiGrabbed(hit);
}

bool ZavozGrabReceiver::GrabPlayer(StateMachineController& fsm, const HitInfoPtr& hit) const {
  return fsm.ZavozGrabbed(hit);
}

}  // namespace game

SF_REGISTER(game::GrabReceiver, "Game.GrabReceiver", SF_BASES(eng::Component));
SF_REGISTER(game::ZedavOdiGrabReceiver, "Game.ZedavOdiGrabReceiver", SF_BASES(game::GrabReceiver));
SF_REGISTER(game::ZavozGrabReceiver, "Game.ZavozGrabReceiver", SF_BASES(game::GrabReceiver));
SF_REGISTER(game::ZedavOdiGrab, "Game.ZedavOdiGrab", SF_BASES(eng::Component));
