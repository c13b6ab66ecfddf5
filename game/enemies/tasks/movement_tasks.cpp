/*
 * Moves an enemy around or toward its target. Straffing steers the body itself, so it holds the
 * path agent still while it runs and frees it in OnStop. ChaseTarget drives the path agent,
 * renewing the destination every update and blending the run animation by actual speed, while
 * ChaseTargetAstar only plays the run clip and watches the gap. Both chases draw their stopping
 * distance once per run and fail when the target is gone.
 */
#include "game/enemies/tasks/movement_tasks.h"

#include <algorithm>

#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/physics/character_controller.h"
#include "game/enemies/tasks/enemy_tasks.h"

SF_REGISTER_ENUM(game::tasks::Straffing::Direction, "EnemyTasks.Straffing.Direction", Left, Right,
                 Back);
SF_BT_TASK(game::tasks::Straffing, "EnemyTasks.Straffing");
SF_BT_TASK(game::tasks::ChaseTarget, "EnemyTasks.ChaseTarget");
SF_BT_TASK(game::tasks::ChaseTargetAstar, "EnemyTasks.ChaseTargetAstar");

namespace game::tasks {
namespace {

eng::Vec3 PivotOf(const Damageble& d) { return d.transform().position() + d.pivotOffset; }

}  // namespace

// --- strafing ---

void Straffing::OnExecute() {
  // Any direction other than Left or Right counts as Back, here and in OnUpdate.
  const eng::bt::ClipSet& clips = direction == Direction::Left    ? strafeLeftAnim
                                  : direction == Direction::Right ? strafeRightAnim
                                                                  : strafeBackAnim;
  PlayFrom(animancer.Get().Get(), clips, random());
  if (auto* enemy = agent().GetComponent<EnemyBase>()) enemy->canBeTarget = canBeTarget;
  // The steps are ours: the path-finding agent must not pull the body back onto its path.
  if (auto* path = agent().GetComponent<eng::PathAgent>()) path->SetCanMove(false);
}

void Straffing::OnUpdate() {
  eng::Transform& body = agent().transform();
  if (eng::Transform* player = playerTransform.Get().Get()) {
    // The body faces the player before the step is worked out, so left and right are taken across
    // the line to the player and the steps circle around it. Height is dropped to keep the body
    // upright.
    eng::Vec3 look = player->position() - body.position();
    look.y = 0;
    if (look.Magnitude() > 1e-5f) body.SetRotation(eng::Quat::LookRotation(look));
  }
  const eng::Vec3 way = direction == Direction::Left    ? body.right() * -1.0f
                        : direction == Direction::Right ? body.right()
                                                        : body.forward() * -1.0f;
  const eng::Vec3 velocity = way * straffingSpeed;
  // The controller takes the velocity itself, while the plain move has to scale it by the frame
  // time: speed 2 over 0.02 s gives a step of 0.04.
  if (auto* controller = agent().GetComponent<eng::CharacterController>()) {
    controller->SimpleMove(velocity);
  } else {
    body.SetPosition(body.position() + velocity * eng::Time::deltaTime(agent().world()));
  }
  if (elapsedTime() >= duration) EndAction(true);
}

void Straffing::OnStop(bool) {
  // Set to true whatever the flag was before the strafe.
  if (auto* enemy = agent().GetComponent<EnemyBase>()) enemy->canBeTarget = true;
  if (auto* path = agent().GetComponent<eng::PathAgent>()) path->SetCanMove(true);
}

// --- chasing ---

void ChaseTarget::OnExecute() {
  eng::PathAgent& path = agent();
  path.SetStopped(false);
  path.SetMaxSpeed(chase.chaseSpeed);
  eng::AnimationPlayer* player = chase.animancer.Get().Get();
  // Without a player the mixer state is empty, and the chase still runs on the path agent alone.
  mixer_ = player ? player->Play(chase.runAnimation) : eng::LinearMixerState{};
  actualDistance_ = chase.Draw(random());
}

void ChaseTarget::OnUpdate() {
  eng::PathAgent& path = agent();
  const Damageble* t = target.Get().Get();
  if (!t) {
    EndAction(false);
    return;
  }
  path.SetStopped(false);
  const eng::Vec3 goal = PivotOf(*t);
  // The target may move, so the destination is set anew on every update.
  path.SetDestination(goal);
  const float speed = path.velocity().Magnitude();
  // Clamped to 1 so that a long frame lands on the speed instead of overshooting it. With a blend
  // of 0.25, a parameter of 1 moves to 2 when the speed is 5.
  const float blend = std::clamp(kMixerRate * eng::Time::deltaTime(path.world()), 0.0f, 1.0f);
  mixer_.SetParameter(mixer_.parameter() + (speed - mixer_.parameter()) * blend);
  if (eng::Vec3::Distance(path.transform().position(), goal) <= actualDistance_) {
    path.SetStopped(true);
    EndAction(true);
  } else if (chase.StopsForDodge() || path.ReachedDestination()) {
    EndAction(true);
  }
}

void ChaseTarget::OnStop(bool) { agent().SetStopped(true); }

// Gives the agent no destination, speed or stop, so the movement itself must be driven from
// elsewhere.
void ChaseTargetAstar::OnExecute() {
  if (eng::AnimationPlayer* player = chase.animancer.Get().Get()) player->Play(chase.runAnimation);
  actualDistance_ = chase.Draw(random());
}

void ChaseTargetAstar::OnUpdate() {
  const eng::Transform* t = targetTransform.Get().Get();
  if (!t) {
    EndAction(false);
    return;
  }
  // Measured to the target's own position, where ChaseTarget measures to its pivot.
  const float gap = eng::Vec3::Distance(agent().transform().position(), t->position());
  if (gap <= actualDistance_ || chase.StopsForDodge()) EndAction(true);
}

}  // namespace game::tasks
