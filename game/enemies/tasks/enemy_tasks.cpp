/*
 * Registers the enemies' behaviour tasks and implements them on top of PlayFrom, which draws a
 * clip, restarts it and returns a state to hang callbacks on. Stagger takes the knock-back kind
 * from the blackboard, plays the matching clip with a push, and finishes when the clip ends or
 * another hit arrives. Idle, WaitForAttack and Wander instead check the elapsed time or the path
 * agent on each update. The two conditions only read their target and answer false when it is
 * missing.
 */
#include "game/enemies/tasks/enemy_tasks.h"

#include "engine/anim/animator.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "game/enemies/tasks/impact_receiver.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/damage/health.h"

SF_BT_TASK(game::tasks::Stagger, "EnemyTasks.Stagger");
SF_BT_TASK(game::tasks::Webbed, "EnemyTasks.Webbed");
SF_BT_TASK(game::tasks::Electrocuted, "EnemyTasks.Electrocuted");
SF_BT_TASK(game::tasks::CheckHealth, "EnemyTasks.CheckHealth");
SF_BT_TASK(game::tasks::IsPlayerInRange, "EnemyTasks.IsPlayerInRange");
SF_BT_TASK(game::tasks::Idle, "EnemyTasks.Idle");
SF_BT_TASK(game::tasks::Wait1Frame, "EnemyTasks.Wait1Frame");
SF_BT_TASK(game::tasks::WaitForAttack, "EnemyTasks.WaitForAttack");
SF_BT_TASK(game::tasks::Wander, "EnemyTasks.Wander");

namespace game::tasks {
namespace {

constexpr float kStrongTurnSeconds = 0.2f;
constexpr float kKnockOutHeight = 0.5f;

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

eng::PathAgent* PathOf(eng::Component& c) { return c.GetComponent<eng::PathAgent>(); }

}  // namespace

const std::string& GetSingleAnimation(const eng::bt::ClipSet& set, int index, eng::Random& random) {
  const int count = static_cast<int>(set.clips.size());
  // In a set of 3, index 1 is taken as it is, while -1 or 3 draws at random. An empty set would
  // leave nothing to index.
  if (index < 0 || index >= count) index = random.Range(0, count);
  return set.clips[static_cast<std::size_t>(index)];
}

eng::AnimState PlayFrom(eng::AnimationPlayer* player, const eng::bt::ClipSet& set,
                        eng::Random& random) {
  // The draw comes before the player check, so the random sequence advances the same with or
  // without a player.
  const std::string& clip = GetSingleAnimation(set, -1, random);
  if (!player) return {};
  eng::AnimState state = player->Play(eng::ClipTransition(clip));
  // A clip drawn twice in a row must begin anew, not go on from where it was.
  state.SetNormalizedTime(0);
  return state;
}

// --- the hit reaction ---

void Stagger::OnExecute() {
  EnemyBase& enemy = agent();
  if (eng::PathAgent* path = PathOf(enemy)) path->SetCanMove(false);
  eng::AnimationPlayer* player = animancer.Get().Get();
  if (eng::Animator* rig = player ? player->animator() : nullptr) rig->SetApplyRootMotion(false);
  // Only the newest clip's end may finish the reaction.
  if (state_) state_.ClearEvents();
  eng::bt::Blackboard& board = owner().blackboard();
  const KnockBackType kind = board.GetEnum<KnockBackType>("knockBackType");
  // The kind is used up here: unless a new one is written, the next run reaches the default case
  // of Play and starts no clip.
  board.SetEnum("knockBackType", KnockBackType::None);
  Play(kind);
  // Play ends the task at once when it gets no clip state, so the flag is raised only if the task
  // still runs.
  if (running()) enemy.staggering = true;
}

void Stagger::Play(KnockBackType kind) {
  EnemyBase& enemy = agent();
  const eng::bt::ClipSet* clips = nullptr;
  float push = 0;
  switch (kind) {
    case KnockBackType::Slight:
      clips = &staggerSlight;
      push = kSlightPush;
      break;
    case KnockBackType::Medium:
      clips = &staggerMedium;
      push = kMediumPush;
      break;
    case KnockBackType::Strong:
    case KnockBackType::Ultimate:
      clips = &staggerStrong;
      push = kStrongPush;
      enemy.canBeTarget = false;
      if (Damageble* t = enemy.target.Get()) {
        const eng::Vec3 look = Flat(t->transform().position() - enemy.transform().position());
        // When both stand on the same spot there is no direction to face, and the enemy keeps its
        // rotation.
        if (look.Magnitude() > 1e-5f) {
          eng::Tween::Rotate(enemy.transform(), eng::Quat::LookRotation(look), kStrongTurnSeconds);
        }
      }
      break;
    case KnockBackType::Inplace:
      clips = &staggerSlight;
      break;
    default:
      return;  // nothing to play: the reaction holds until the next hit
  }
  // Inplace leaves push at 0 and skips this. The direction runs from the hit's source to the
  // enemy, so the body is driven away from it; a strong push of 30 on a mass of 2 adds 15 m/s.
  // Without a source or a receiver the clip still plays, only without the push.
  if (push > 0) {
    const HitInfoPtr hit = owner().blackboard().GetRecord<HitInfo>("hitInfo");
    eng::Transform* source = hit ? hit->source.Get() : nullptr;
    auto* receiver = enemy.GetComponent<ImpactReceiver>();
    if (source && receiver) {
      receiver->AddImpact(Flat(enemy.transform().position() - source->position()), push);
    }
  }
  const Health* health = enemy.health.Get();
  const int hp = health ? health->health : 0;
  if (hp == 0) {
    if (SceneReferences* refs = SceneReferences::instance(enemy.world())) {
      if (auto* numbers = refs->comboSpawner.Get()) {
        numbers->SpawnKO(enemy.transform().position() + eng::Vec3{0, kKnockOutHeight, 0},
                         enemy.transform());
      }
    }
  }
  state_ = PlayFrom(animancer.Get().Get(), *clips, random());
  // Copied into the callback, so the clip's end acts on the health read when the reaction began,
  // not on later changes.
  const bool dead = hp <= 0;
  if (!state_) {
    ClipEnded(dead);  // no player to wait for
    return;
  }
  state_.SetEndCallback([this, dead] { ClipEnded(dead); });
}

// A dead enemy is despawned and the task is not ended here; a living one becomes targetable again
// and the task succeeds.
void Stagger::ClipEnded(bool dead) {
  EnemyBase& enemy = agent();
  if (dead) {
    enemy.OnDespawn();
    return;
  }
  enemy.canBeTarget = true;
  if (state_) state_.ClearEndCallback();
  EndAction(true);
}

void Stagger::OnUpdate() {
  agent().staggering = true;
  // A new hit cuts the reaction short with success, without waiting for the clip.
  if (owner().blackboard().GetBool("hit")) EndAction(true);
}

// Runs for an interrupted reaction too, so the path agent gets its movement back however the task
// stops.
void Stagger::OnStop(bool) {
  EnemyBase& enemy = agent();
  if (eng::PathAgent* path = PathOf(enemy)) path->SetCanMove(true);
  enemy.staggering = false;
}

// The state is dropped because nothing here waits for the clip's end.
void Webbed::OnExecute() { PlayFrom(animancer.Get().Get(), animation, random()); }

void Electrocuted::OnExecute() { PlayFrom(animancer.Get().Get(), animation, random()); }

// --- conditions ---

bool CheckHealth::OnCheck() {
  eng::Transform* t = targetTransform.Get().Get();
  if (!t) return false;
  const Health* health = t->gameObject().GetComponent<Health>();
  // The limit is inclusive: with healthAmount 20, a health of 20 passes and 21 does not. A target
  // without Health fails the check.
  return health && health->health <= healthAmount;
}

bool IsPlayerInRange::OnCheck() {
  Damageble* t = target.Get().Get();
  if (!t) return false;
  // Measured in three dimensions from the body's position to the target's pivot, so a height
  // difference counts toward the range.
  const eng::Vec3 at = t->transform().position() + t->pivotOffset;
  return eng::Vec3::Distance(at, agentComponent()->transform().position()) < awarenessRange;
}

// --- idling and waiting ---

void Idle::OnExecute() {
  PlayFrom(animancer.Get().Get(), idleAnimation, random());
  // WaitForAttack and Block rely on this too: their waits compare against the time chosen here,
  // once per run.
  chosenTime_ = randomIdleTime ? random().Range(minIdleTime, maxIdleTime) : idleTime;
}

void Idle::OnUpdate() {
  if (elapsedTime() >= chosenTime_) EndAction(true);
}

void WaitForAttack::OnUpdate() {
  const bool sawDodge = dodged.Get();
  // Running out of time succeeds. A dodge ends the wait at once and fails only with
  // returnFalseWhenDodged; if both fall in the same update, the dodge decides the result.
  if (elapsedTime() >= chosenTime_ || sawDodge) EndAction(!(sawDodge && returnFalseWhenDodged));
}

void Wander::OnExecute() {
  eng::PathAgent& path = agent();
  // OnStop leaves the agent stopped, so each run has to release it before setting a destination.
  path.SetStopped(false);
  path.SetMaxSpeed(wanderSpeed);
  PlayFrom(animancer.Get().Get(), runAnimation, random());
  // The two offsets are drawn separately, so the area is a square: with radius 5 a corner lies
  // about 7.07 from the centre. The centre is originalPosition, not the current place, which keeps
  // repeated runs from drifting away.
  const float x = random().Range(-radius, radius);
  const float z = random().Range(-radius, radius);
  path.SetDestination(originalPosition.Get() + eng::Vec3{x, 0, z});
}

void Wander::OnUpdate() {
  if (agent().ReachedDestination()) EndAction(true);
}

void Wander::OnStop(bool) { agent().SetStopped(true); }

}  // namespace game::tasks
