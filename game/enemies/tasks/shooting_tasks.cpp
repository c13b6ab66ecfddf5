#include "game/enemies/tasks/shooting_tasks.h"

#include "engine/bt/task_registry.h"
#include "engine/math/random.h"
#include "game/enemies/tasks/enemy_tasks.h"

SF_BT_TASK(game::tasks::Aim, "EnemyTasks.Aim");
SF_BT_TASK(game::tasks::Fire, "EnemyTasks.Fire");

namespace game::tasks {

// --- aiming ---

void Aim::OnExecute() {
  state_ = PlayFrom(animancer.Get().Get(), attackAnimation, random());
  actualTime_ = random().Range(aimTimeMin, aimTimeMax);
  agent().SetShooterVFX(true, playerTransform.Get().Get());
  agent().PlayAimSound();
}

void Aim::OnUpdate() {
  // A dodge ends the aim early without failing it: the graph decides whether to fire.
  if (elapsedTime() > actualTime_ || dodged.Get()) {
    agent().SetShooterVFX(false, nullptr);
    EndAction(true);
  }
}

void Aim::OnStop(bool) { agent().SetShooterVFX(false, nullptr); }

// --- firing ---

void Fire::OnExecute() {
  state_ = PlayFrom(animancer.Get().Get(), attackAnimation, random());
  if (state_) state_.SetEndCallback([this] { EndAction(true); });
  StartRoutine(Shooting());
}

eng::Routine Fire::Shooting() {
  for (int i = 0; i < numberOfBullet; ++i) {
    if (eng::Transform* target = playerTransform.Get().Get()) agent().Shoot(*target, multiplier);
    co_await eng::Seconds{fireCooldown};
  }
  if (state_) state_.ClearEndCallback();
  EndAction(true);
}

// A clip that ends after the task must not end a later run of it.
void Fire::OnStop(bool) {
  if (state_) state_.ClearEndCallback();
}

}  // namespace game::tasks
