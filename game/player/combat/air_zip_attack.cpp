/*
 * Zips the hero to an enemy at another height and strikes on arrival. EnterState picks the target,
 * or dives forward when there is none, then plays the zip clip and starts the pull. While zipping_
 * holds, LateUpdateState pitches the model at the target; OnPulled or HitCheck clears it, and
 * turning becomes level again.
 */
#include "game/player/combat/air_zip_attack.h"

#include "engine/math/quat.h"
#include "game/enemies/enemy_base.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/hero_root.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void AirZipAttack::EnterState(StateMachineController& stateMachine) {
  Attack::EnterState(stateMachine);
  target_ = nullptr;
  EnemyBase* t = FindTarget();
  if (!t) {
    stateMachine.ChangeState(statesRef ? statesRef->forwardDive.Get() : nullptr);
    return;
  }
  if (t->canBeTarget) target_ = t;
  zipping_ = true;
  eng::ClipTransition fromStart = attackAnimation;
  fromStart.normalizedStartTime = 0;
  PlayClip(fromStart);
  BeginZipAttack(stateMachine);
}

void AirZipAttack::UpdateState() {
  Attack::UpdateState();
  const InputManager* input = InputManager::instance(world());
  CheckExits(input && input->attack, input && input->dodge, input && (input->jump || input->swing));
}

// Stops short of q by the target's radius plus 0.3, along a line taken at the target's height so
// the hero's own height does not tilt it. With radius 0.5, q at x = 6 and p at x = 0, both level,
// the end is x = 5.2. If q coincides with the levelled point, the direction is zero and q itself
// is returned.
eng::Vec3 AirZipAttack::PullEnd(const eng::Vec3& p, const eng::Vec3& q, const EnemyBase& t) const {
  const eng::Vec3 level{p.x, t.transform().position().y + kRootAboveFeet, p.z};
  return q - SafeNormalized(q - level) * (t.radius + kReachPad);
}

void AirZipAttack::LateUpdateState() {
  const eng::Transform* m = model.Get();
  const EnemyBase* t = FollowedTarget(allowSwitchTarget);
  if (!m || !t || !zipping_) {
    TurnModelToward(FlatLookAtTarget(allowSwitchTarget));
    return;
  }
  const eng::Vec3 aim = t->transform().position() + eng::Vec3{0, 1, 0} - m->position();
  TurnModelToward(aim.SqrMagnitude() > 1e-10f ? eng::Quat::LookRotation(aim, eng::Vec3::up)
                                              : m->rotation());
}

void AirZipAttack::HitCheck(int knockBackType) {
  hitTriggered_ = true;
  if (attackHitAnimation.HasClip()) PlayClip(attackHitAnimation);
  zipping_ = false;
  Strike(knockBackType, StrikeRules{});
}

}  // namespace game

SF_REGISTER(game::AirZipAttack, "Game.AirZipAttack", SF_BASES(game::ZipAttack));
