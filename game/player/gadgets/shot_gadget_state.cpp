/*
 * Picks an enemy on entry, turns the model toward it and fires a pooled shot at each Shoot event.
 * The target chosen at entry serves every shot of that use. ShotRotation is the hook through which
 * a derived gadget sets the spawn rotation.
 */
#include "game/player/gadgets/shot_gadget_state.h"

#include "engine/core/world.h"
#include "game/enemies/enemy_base.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/projectiles/projectile_pool.h"
#include "game/player/projectiles/projectiles.h"

namespace game {

void ShotGadgetState::EnterState(StateMachineController& stateMachine) {
  ClipGadgetState::EnterState(stateMachine);
  // Cleared first, so with no hub or finder the enemy of an earlier use isn't kept.
  target = nullptr;
  CombatManager* hub = Hub();
  if (CombatTargetFinder* finder = hub ? hub->targetFinder.Get() : nullptr) {
    // A fresh pick each use: the nearest enemy now, not the one an earlier move locked on.
    finder->DropTarget();
    target = finder->GetTarget();
  }
  if (const EnemyBase* enemy = target.Get()) FaceTarget(*enemy);
}

void ShotGadgetState::FaceTarget(const EnemyBase& enemy) {
  eng::Transform* m = model.Get();
  if (!m) return;
  eng::Vec3 flat = enemy.transform().position() - m->position();
  // Dropping the height keeps the model upright: an enemy offset by (3, 2, 4) gives the heading
  // (0.6, 0, 0.8).
  flat.y = 0;
  // Less than 0.0001 units apart on the ground there is no usable heading, so the facing stays.
  if (flat.SqrMagnitude() < 1e-8f) return;
  turn_ = eng::Tween::Rotate(*m, eng::Quat::LookRotation(flat.Normalized()), kTurnSeconds);
}

void ShotGadgetState::ExitState() {
  ClipGadgetState::ExitState();
  // A turn still running would go on rotating the model under the next state.
  turn_.Kill();
}

void ShotGadgetState::Shoot(bool isLeft) {
  Projectiles* shot =
      world().Service<ProjectilePool>().Spawn(webProjectile, HandPosition(isLeft), ShotRotation());
  PlaySwingSound();
  if (!shot) return;
  // Read again at each shot: an enemy gone since entry makes the shot fly straight.
  if (EnemyBase* enemy = target.Get()) {
    shot->SetTartget(enemy->transform(), {0, kAimHeight, 0}, Root());
  } else {
    shot->SetDirection(ModelForward(), Root());
  }
}

}  // namespace game

SF_REGISTER(game::ShotGadgetState, "Game.ShotGadgetState", SF_BASES(game::ClipGadgetState));
