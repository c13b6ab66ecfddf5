/*
 * Runs the long boss moves, the intro and the two held states as behaviour tree tasks. OnExecute
 * plays a clip, takes over movement by root motion or a tween, and leaves the ending to a clip
 * callback that leads to EndAction. Where a task has an OnStop, it gives back what was taken, such
 * as rotation, stagger or the path agent, and drops the callbacks, which capture the task itself.
 * Charge passes through three clips, with looping_ marking the middle one, and RageGrab also
 * watches missed for an early end.
 */
#include "game/enemies/bosses/tasks/boss_tasks.h"

#include "engine/anim/animator.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/enemies/tasks/enemy_tasks.h"

SF_BT_TASK(game::tasks::Charge, "EnemyTasks.Charge");
SF_BT_TASK(game::tasks::ZedavOdiRageGrab, "EnemyTasks.ZedavOdiRageGrab");
SF_BT_TASK(game::tasks::ZavozRageGrab, "EnemyTasks.ZavozRageGrab");
SF_BT_TASK(game::tasks::ZavozJumpAttack, "EnemyTasks.ZavozJumpAttack");
SF_BT_TASK(game::tasks::AI_PlayCutSceneAnimation, "EnemyTasks.AI_PlayCutSceneAnimation");
SF_BT_TASK(game::tasks::ZedavOdiGrabbedAI, "EnemyTasks.ZedavOdiGrabbedAI");
SF_BT_TASK(game::tasks::ZavozGrabbedAI, "EnemyTasks.ZavozGrabbedAI");

namespace game::tasks {
namespace {

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

void SetRootMotion(eng::AnimationPlayer* player, bool on) {
  if (eng::Animator* animator = player ? player->animator() : nullptr) {
    animator->SetApplyRootMotion(on);
  }
}

void SetController(EnemyBase& enemy, bool on) {
  if (auto* controller = enemy.GetComponent<eng::CharacterController>()) controller->SetEnabled(on);
}

// Our enemies walk on the path agent: while a task carries one by tween or clip, the agent must
// not carry it too.
void SetPathMovement(EnemyBase& enemy, bool on) {
  if (auto* path = enemy.GetComponent<eng::PathAgent>()) path->SetCanMove(on);
}

eng::Tween TurnToward(eng::Transform& who, const eng::Vec3& direction, float seconds) {
  const eng::Vec3 flat = Flat(direction);
  // With the goal straight above or below there is no heading to look along, so an empty tween
  // comes back and the facing stays.
  if (flat.Magnitude() < 1e-5f) return {};
  return eng::Tween::Rotate(who, eng::Quat::LookRotation(flat), seconds);
}

}  // namespace

// --- the charge ---

void Charge::OnExecute() {
  RevaVoz& boss = agent();
  eng::AnimationPlayer* player = animancer.Get().Get();
  // Drops callbacks left on the clips of an earlier run before their states are replaced.
  ClearClips();
  start_ = PlayFrom(player, attackAnimationStart, random());
  if (eng::Transform* hero = playerTransform.Get().Get()) {
    TurnToward(boss.transform(), hero->position() - boss.transform().position(), kTurnSeconds);
  }
  boss.StopRotating(true);
  // OnStop turns this back on however the charge ends.
  boss.canBeTarget = false;
  looping_ = false;
  SetRootMotion(player, true);
  if (start_) {
    start_.SetEndCallback([this] { StartLoop(); });
  } else {
    StartLoop();  // no clips to wait for
  }
}

void Charge::StartLoop() {
  // With its callback gone the start clip can't set off the loop a second time.
  if (start_) start_.ClearEndCallback();
  loop_ = PlayFrom(animancer.Get().Get(), attackAnimationLoop, random());
  // From here on OnUpdate looks for the end of the run: time, a wall or a contact.
  looping_ = true;
}

void Charge::OnUpdate() {
  if (!looping_) return;
  RevaVoz& boss = agent();
  if (elapsedTime() > chargeDuration) {
    looping_ = false;
    boss.canBeTarget = true;
    PlayEnd();
  }
  if (looping_ && WallAhead()) {
    // Root motion knows no walls: the run stops at the edge of the walkable ground rather than
    // carry the boss out of the fight.
    looping_ = false;
    boss.canBeTarget = true;
    PlayEnd();
    return;
  }
  if (!Touching()) return;
  // Whoever it ran into, the charge strikes the one it fights; with nobody to fight it only
  // stops.
  if (Damageble* t = boss.target.Get()) {
    boss.Attack(*t, kStrikeMultiplier, KnockBackType::Strong, 0);
  }
  PlayEnd();
  looping_ = false;
}

bool Charge::Touching() {
  RevaVoz& boss = agent();
  const eng::Vec3 at = boss.transform().position() + eng::Vec3{0, kContactHeight, 0};
  // The sphere is centred on the boss, so a target beside or behind it counts as contact as well.
  eng::Physics::OverlapSphere(boss.world(), at, kContactRadius, near_, boss.targetDetectionLayer);
  const eng::GameObject* self = &boss.gameObject();
  for (eng::Collider* c : near_) {
    if (&c->gameObject() != self) return true;  // its own body is no contact
  }
  return false;
}

bool Charge::WallAhead() const {
  const RevaVoz& boss = agent();
  const eng::NavSystem* nav = eng::NavSystem::For(boss.world());
  // With no built mesh there is no edge to find, and the run is left to end by time or contact.
  if (!nav || !nav->mesh().IsBuilt()) return false;
  const eng::Vec3 from = boss.transform().position();
  const eng::Vec3 ahead = Flat(boss.transform().forward());
  if (ahead.Magnitude() < 1e-5f) return false;
  eng::NavHit hit;
  // Flattening shortens a tilted forward, so the division brings the probe back to kWallLookAhead:
  // a flat length of 0.8 is scaled by kWallLookAhead / 0.8.
  const eng::Vec3 to = from + ahead * (kWallLookAhead / ahead.Magnitude());
  return nav->mesh().Raycast(from, to, hit);
}

void Charge::PlayEnd() {
  // An end clip already playing loses its callback before it is replaced, so the older one can't
  // finish the action.
  if (end_) end_.ClearEndCallback();
  end_ = PlayFrom(animancer.Get().Get(), attackAnimationEnd, random());
  if (end_) {
    end_.SetEndCallback([this] { EndClipDone(); });
  } else {
    EndClipDone();
  }
}

void Charge::EndClipDone() {
  SetRootMotion(animancer.Get().Get(), false);
  if (end_) end_.ClearEndCallback();
  agent().StopRotating(false);
  EndAction(true);
}

void Charge::OnStop(bool) {
  RevaVoz& boss = agent();
  boss.canBeTarget = true;
  // Repeats what EndClipDone resets, because an interrupted charge doesn't get that far.
  boss.StopRotating(false);
  boss.PlayChargeEffect(false);
  SetRootMotion(animancer.Get().Get(), false);
  ClearClips();
  looping_ = false;
}

void Charge::ClearClips() {
  for (eng::AnimState* s : {&start_, &loop_, &end_}) {
    if (*s) s->ClearEndCallback();
  }
}

// --- the grab combos ---

void RageGrab::OnExecute() {
  EnemyBase& boss = agent();
  // Cleared before the clip starts, since a true left by the last grab would make OnUpdate end
  // this one.
  missed.Set(false);
  boss.canBeStagger = false;
  eng::AnimationPlayer* player = animancer.Get().Get();
  if (state_) state_.ClearEvents();
  state_ = PlayFrom(player, attackAnimation, random());
  if (state_) {
    state_.SetEndCallback([this] {
      SetRootMotion(animancer.Get().Get(), false);
      state_.ClearEndCallback();
      agent().StopRotating(false);
      EndAction(true);
    });
  }
  boss.StopRotating(true);
  SetRootMotion(player, true);
  // Comes last, so the stop that follows undoes the rotation lock and root motion set just above.
  if (!state_) EndAction(true);  // no clip: no grab will come
}

void RageGrab::OnUpdate() {
  if (missed.Get()) StartRoutine(EndSoon());
}

eng::Routine RageGrab::EndSoon() {
  co_await eng::Seconds{kMissedEndSeconds};
  // Without this the clip could still reach its end and finish the action a second time.
  if (state_) state_.ClearEndCallback();
  StopExtras();
  EndAction(true);
}

void RageGrab::OnStop(bool) {
  agent().StopRotating(false);
  // Neither ending restores the stagger flag itself; both rely on this stop.
  agent().canBeStagger = true;
  SetRootMotion(animancer.Get().Get(), false);
  if (state_) state_.ClearEndCallback();
}

void ZavozRageGrab::StopExtras() {
  if (vfx.empty()) return;
  // A missing node, or one without a particle system, is passed over and the grab ends all the
  // same.
  eng::Transform* node = agent().transform().Find(vfx);
  auto* effect = node ? node->gameObject().GetComponent<eng::ParticleSystem>() : nullptr;
  if (effect) effect->Stop();
}

// --- the jump attack ---

eng::Vec3 ZavozJumpAttack::LandingPoint(const eng::Vec3& from, const eng::Vec3& target) {
  // Two corrections are made: the goal drops kBelowTarget under the target, then backs up
  // kShortOfTarget along the line from the start. With the lowered goal 5 units away, the leap
  // covers 5 - kShortOfTarget.
  const eng::Vec3 p = target - eng::Vec3{0, kBelowTarget, 0};
  const eng::Vec3 towards = p - from;
  const float length = towards.Magnitude();
  // Start and goal coincide, so there is no line to back up along and the division below would be
  // by zero.
  if (length < 1e-6f) return p;
  return p - towards * (kShortOfTarget / length);
}

void ZavozJumpAttack::OnExecute() {
  EnemyBase& enemy = agent();
  eng::Transform* hero = playerTransform.Get().Get();
  if (!hero) {
    EndAction(false);  // nobody to leap at
    return;
  }
  enemy.canBeStagger = false;
  eng::AnimationPlayer* player = animancer.Get().Get();
  if (state_) state_.ClearEvents();
  state_ = PlayFrom(player, attackAnimation, random());
  if (state_) {
    state_.SetEndCallback([this] {
      SetController(agent(), true);
      SetPathMovement(agent(), true);
      SetRootMotion(animancer.Get().Get(), false);
      state_.ClearEndCallback();
      EndAction(true);
    });
  }
  const eng::Vec3 from = enemy.transform().position();
  TurnToward(enemy.transform(), hero->position() - from, kTurnSeconds);
  // The controller and the path agent go off before the tween starts, as either could fight it for
  // the position.
  SetController(enemy, false);
  SetPathMovement(enemy, false);
  // The landing point is fixed at take-off, so a hero who moves during the flight is not followed.
  move_ = eng::Tween::Move(enemy.transform(), LandingPoint(from, hero->position()), kFlightSeconds);
  // The tween carries the body, so the clip's own motion must not be added to it.
  SetRootMotion(player, false);
}

void ZavozJumpAttack::OnStop(bool) {
  EnemyBase& enemy = agent();
  enemy.canBeStagger = true;
  SetController(enemy, true);
  SetPathMovement(enemy, true);
  // Cuts the flight off; otherwise the tween could go on moving an enemy whose task has ended.
  move_.Kill(false);
  if (state_) state_.ClearEndCallback();
}

// --- the intro ---

void AI_PlayCutSceneAnimation::OnExecute() {
  Zavoz& boss = agent();
  // Both movers are off while the boss is put in place and root motion carries it through the
  // clip; Done turns them on again.
  SetController(boss, false);
  SetPathMovement(boss, false);
  boss.isCutScene = true;
  boss.transform().SetLocalPosition(startPosition);
  boss.transform().SetRotation(eng::Quat::Euler(0, kFacingYaw, 0));
  eng::AnimationPlayer* player = animancer.Get().Get();
  SetRootMotion(player, true);
  boss.StopRotating(true);
  if (state_) state_.ClearEvents();
  state_ = PlayFrom(player, animation, random());
  if (state_) {
    state_.SetEndCallback([this] { Done(); });
  } else {
    Done();
  }
}

void AI_PlayCutSceneAnimation::Done() {
  Zavoz& boss = agent();
  SetController(boss, true);
  SetPathMovement(boss, true);
  boss.isCutScene = false;
  boss.StopRotating(false);
  // Lowered before EndAction, so the flag is already down when the graph moves on.
  owner().blackboard().SetBool("IntroCutscene", false);
  SetRootMotion(animancer.Get().Get(), false);
  if (state_) state_.ClearEndCallback();
  EndAction(true);
}

// --- held by a boss ---

void GrabbedAI::OnExecute() {
  EnemyBase& enemy = agent();
  Damageble* holder = target.Get().Get();
  if (!holder) {
    EndAction(false);  // held by nobody: the flag clears on the stop
    return;
  }
  auto* player = enemy.GetComponent<eng::AnimationPlayer>();
  if (state_) state_.ClearEvents();
  state_ = PlayFrom(player, grabbedAnim, random());
  if (state_) state_.SetEndCallback([this] { EndAction(true); });
  const eng::Transform& boss = holder->transform();
  SetPathMovement(enemy, false);
  // Turning against the boss's forward puts the two face to face: a boss at the origin facing +z
  // holds its victim at (0, 0, HoldDistance()), looking along -z.
  turn_ = TurnToward(enemy.transform(), boss.forward() * -1.0f, kTurnSeconds);
  move_ = eng::Tween::Move(enemy.transform(), boss.position() + boss.forward() * HoldDistance(),
                           kPlaceSeconds);
  // Without a clip the hold ends at once, and OnStop then kills the placing tween and releases the
  // enemy.
  if (!state_) EndAction(true);
}

void GrabbedAI::OnStop(bool) {
  EnemyBase& enemy = agent();
  if (state_) state_.ClearEndCallback();
  move_.Kill(false);
  SetPathMovement(enemy, true);
  // Runs after a failed start too, so a hold without a holder doesn't leave the flag raised.
  owner().blackboard().SetBool(HeldFlag(), false);
  // Comes last, so the release meets an enemy whose path agent is on and whose flag is down.
  Released(target.Get().Get());
}

void ZavozGrabbedAI::Released(Damageble* holder) {
  if (!holder) return;  // a hold that never began throws nobody
  EnemyBase& enemy = agent();
  // The hit carries 0 damage and serves for its Strong knock-back, with the holder as its source.
  enemy.Hit(MakeHit(&holder->transform(), &enemy.transform(), 0, KnockBackType::Strong));
}

}  // namespace game::tasks
