/*
 * Runs an enemy's strike clip and its block. NormalAttackAI starts the clip, sets up root motion
 * and facing, and succeeds from the clip's end callback; OnStop then gives back rotation and
 * staggering. Block adds the isBlocking flag around an Idle, whose timing it inherits.
 */
#include "game/enemies/tasks/melee_tasks.h"

#include "engine/anim/animator.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "game/enemies/tasks/enemy_tasks.h"

SF_BT_TASK(game::tasks::NormalAttackAI, "EnemyTasks.NormalAttackAI");
SF_BT_TASK(game::tasks::Block, "EnemyTasks.Block");

namespace game::tasks {

NormalAttackAI::~NormalAttackAI() {
  if (state_) state_.ClearEvents();
}

void NormalAttackAI::SetRootMotion(bool on) const {
  eng::AnimationPlayer* player = animancer.Get().Get();
  if (eng::Animator* rig = player ? player->animator() : nullptr) rig->SetApplyRootMotion(on);
}

void NormalAttackAI::OnExecute() {
  EnemyBase& enemy = agent();
  enemy.canBeStagger = canBeStagger;
  state_ = PlayFrom(animancer.Get().Get(), attackAnimation, random());
  if (state_) {
    state_.SetEndCallback([this] {
      SetRootMotion(false);
      state_.ClearEndCallback();
      agent().StopRotating(false);
      EndAction(true);
    });
  }
  if (!useRootMotion) {
    SetRootMotion(false);
  } else {
    SetRootMotion(true);
    // With autoRotateWhileRootMotion, OnUpdate decides this every frame instead.
    if (!autoRotateWhileRootMotion) enemy.StopRotating(true);
    if (eng::Transform* player = playerTransform.Get().Get()) {
      eng::Vec3 look = player->position() - enemy.transform().position();
      look.y = 0;
      if (look.Magnitude() > 1e-5f) {
        eng::Tween::Rotate(enemy.transform(), eng::Quat::LookRotation(look), kFaceSeconds);
      }
    }
  }
  // Nothing to wait for without a clip: the strike is over as soon as it began.
  if (!state_) EndAction(true);
}

void NormalAttackAI::OnUpdate() {
  if (!autoRotateWhileRootMotion) return;
  eng::Transform* player = playerTransform.Get().Get();
  if (!player) return;
  EnemyBase& enemy = agent();
  const eng::Vec3 below = player->position() - eng::Vec3{0, 1, 0};
  // With the enemy at the origin and the player at (0, 1, 0.8), the distance is 0.8 and turning
  // stops; at 1.5 it resumes.
  enemy.StopRotating(eng::Vec3::Distance(enemy.transform().position(), below) < kCloseRange);
}

void NormalAttackAI::OnStop(bool interrupted) {
  EnemyBase& enemy = agent();
  enemy.StopRotating(false);
  enemy.canBeStagger = true;
  // The clip may play on under whatever interrupted the strike: its end is no longer ours.
  if (state_) state_.ClearEndCallback();
  // The clip's end callback turns root motion off itself, but an interrupted strike does not get
  // that far.
  if (interrupted) SetRootMotion(false);
}

void Block::OnExecute() {
  if (auto* enemy = agent().GetComponent<EnemyBase>()) enemy->isBlocking = true;
  // Needed for the wait: the inherited OnUpdate compares against the time chosen there.
  Idle::OnExecute();
}

void Block::OnStop(bool) {
  if (auto* enemy = agent().GetComponent<EnemyBase>()) enemy->isBlocking = false;
}

}  // namespace game::tasks
