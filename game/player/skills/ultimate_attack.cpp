/*
 * Drives the finisher from three sides. EnterState sets up the target, focus, camera, input block,
 * slow-motion routine and dash; clip events then open and close the hit window and fire the
 * effects. While the window is open UpdateState runs HitCheck every frame, and
 * enemiesHitThisAttack keeps a victim from being struck twice. FixedUpdateState adds the authored
 * motion steps on top. ExitState undoes the setup, except for the input block, which a delayed
 * call lifts.
 */
#include "game/player/skills/ultimate_attack.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/hit_box.h"
#include "game/player/combat/skill_manager.h"
#include "game/player/damage/damageble.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/hero_root.h"
#include "game/player/player/player_model.h"
#include "game/player/skills/skill_scene.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/web/zipping_rope.h"
#include "platform/haptics/haptics.h"

namespace game {

namespace {

constexpr float kFullFocus = 100;
// kRopeHeight is added to the target's position; kRopeDrop applies to the point ahead of the model
// when there is no target.
constexpr float kRopeHeight = 2;
constexpr float kRopeDrop = -1;

SkillManager* FocusOf(const CombatManager* hub) {
  // The focus meter is looked up on the combat manager's own object; callers must handle null.
  return hub ? hub->GetComponent<SkillManager>() : nullptr;
}

void SetInputBlocked(const eng::World& world, bool blocked) {
  if (InputManager* input = InputManager::instance(world)) input->disableInput = blocked;
}

}  // namespace

void UltimateAttack::EnterState(StateMachineController& stateMachine) {
  SkillStateBase::EnterState(stateMachine);
  // An unlock still pending from the last use would free the input in the middle of this one.
  CancelInvoke("UnlockInput");
  EnemyBase* t = FindTarget();
  // Holds only an enemy that may be targeted. FaceTarget and Zip rely on that, while DashToEnemy
  // searches again and makes its own check.
  target = t && t->canBeTarget ? t : nullptr;
  FaceTarget();
  canCombo = false;
  enemiesHitThisAttack.clear();
  // clear() keeps the capacity, so this allocates on the first use at most. More than 16 victims
  // still work, but the vector then grows in the middle of a strike.
  enemiesHitThisAttack.reserve(kExpectedVictims);
  const PlayerModel* shown = skills::ShownModel(&stateMachine);
  zippingRopePrefab = shown ? shown->normalWeb.Get() : nullptr;
  doHitCheck = false;
  motionIndex = 0;
  if (SkillManager* focus = FocusOf(combatManager.Get())) {
    focus->DecreaseFocus(kFullFocus);
    // Focus gain stays off for the whole stay; ExitState turns it back on.
    focus->canIncreaseFocus = false;
  }
  eng::AnimState clip = PlayClip(skillAnimation);
  clip.SetNormalizedTime(0);
  BindEvents(clip);
  skills::CutToCinema(world(), cinemaCam, &stateMachine);
  SetInputBlocked(world(), true);
  // Only one slow-motion routine may run, since two would write the same time scale, flag and
  // handle.
  if (slowMotion_) StopRoutine(slowMotion_);
  timeSlowed_ = false;
  slowMotion_ = StartRoutine(SlowMotion());
  DashToEnemy();
}

void UltimateAttack::BindEvents(eng::AnimState& clip) {
  const eng::Ref<UltimateAttack> self = this;
  // An event can arrive after another state has taken over. Without this check a late
  // StartHitCheck would reopen the hit window on a state that has already been left.
  auto live = [self]() -> UltimateAttack* {
    UltimateAttack* u = self.Get();
    return u && u->fsm && u->fsm->GetCurrentState() == u ? u : nullptr;
  };
  clip.SetEventHandler("StartHitCheck", [live](const eng::ClipEvent&) {
    if (UltimateAttack* u = live()) u->StartHitCheck();
  });
  clip.SetEventHandler("EndHitCheck", [live](const eng::ClipEvent&) {
    if (UltimateAttack* u = live()) u->EndHitCheck();
  });
  clip.SetEventHandler("StartEffect", [live](const eng::ClipEvent&) {
    if (UltimateAttack* u = live()) u->StartEffect();
  });
  clip.SetEventHandler("PlayEffectSound", [live](const eng::ClipEvent&) {
    if (UltimateAttack* u = live()) u->PlayEffectSound();
  });
}

void UltimateAttack::FaceTarget() {
  const EnemyBase* t = target.Get();
  eng::Transform* m = model.Get();
  if (!t || !m) return;
  eng::Vec3 flat = t->transform().position() - m->position();
  // Level direction only, so the hero doesn't tilt toward a higher or lower enemy. An enemy
  // straight above or below leaves no direction, and the turn is skipped.
  flat.y = 0;
  if (flat.SqrMagnitude() <= 1e-10f) return;
  turn_.Kill();
  turn_ = eng::Tween::Rotate(*m, eng::Quat::LookRotation(flat, eng::Vec3::up), kTurnSeconds);
}

void UltimateAttack::DashToEnemy() {
  EnemyBase* t = FindTarget();
  eng::Rigidbody* body = rb.Get();
  if (!t || !body) return;
  const eng::Vec3 from = RootPosition();
  // An enemy that can't be targeted puts the aim on the hero himself, so the distance is 0 and he
  // isn't drawn toward it.
  const eng::Vec3 aim =
      t->canBeTarget ? t->transform().position() + eng::Vec3{0, kRootAboveFeet, 0} : from;
  if (eng::Vec3::Distance(from, aim) > kDashReach) return;
  // Stops one metre outside the enemy's radius. From 6 m away with a radius of 0.5 the hero covers
  // 4.5 m and ends 1.5 m from the aim point; starting only 1 m away he is moved back by 0.5 m
  // instead.
  const eng::Vec3 end = aim - SafeNormalized(aim - from) * (t->radius + 1);
  const eng::Ref<eng::Rigidbody> bodyRef = body;
  const eng::Ref<UltimateAttack> self = this;
  dash_.Kill();
  // Reads and writes the position through a reference checked on every step, because the body can
  // disappear while the tween runs.
  dash_ = eng::Tween::To(
              *body, [bodyRef] { return bodyRef ? bodyRef->position() : eng::Vec3::zero; },
              [bodyRef](const eng::Vec3& v) {
                if (bodyRef) bodyRef->SetPosition(v);
              },
              end, kDashSeconds)
              .SetRealTime()
              .OnComplete([self, bodyRef] {
                const UltimateAttack* u = self.Get();
                if (!u || !u->fsm || u->fsm->GetCurrentState() != u) return;
                // The tween sets positions directly, so any velocity the body still has would
                // carry the hero on after the dash.
                if (bodyRef) bodyRef->SetVelocity(eng::Vec3::zero);
              });
}

// The first wait is in game time and the second in real time. At scale 0.2 the slow second moves
// the game on by only 0.2 s; waiting a game second there would last five real ones.
eng::Routine UltimateAttack::SlowMotion() {
  co_await eng::Seconds{kSlowAfter};
  skills::SetExpectedTimeScale(world(), kSlowScale);
  // Tells EndSlowMotionEarly that there is a scale to put back.
  timeSlowed_ = true;
  co_await eng::RealSeconds{kSlowSeconds};
  skills::SetExpectedTimeScale(world(), 1);
  timeSlowed_ = false;
  // The routine is finishing, so the handle is dropped and nobody tries to stop it later.
  slowMotion_ = {};
}

bool UltimateAttack::slowMotionRunning() const {
  return slowMotion_ && world().routines().IsRunning(slowMotion_);
}

void UltimateAttack::EndSlowMotionEarly() {
  // Stopped before the scale is restored, so the routine can't change it afterwards. If the move
  // is left in its first 0.7 s, timeSlowed_ is still false and the scale isn't touched.
  if (slowMotion_) StopRoutine(slowMotion_);
  slowMotion_ = {};
  // Left inside the slow second (a hit reaction, a death): the scale goes back now, before the
  // next state sets its own.
  if (timeSlowed_) skills::SetExpectedTimeScale(world(), 1);
  timeSlowed_ = false;
}

void UltimateAttack::UpdateState() {
  Attack::UpdateState();
  // Runs each frame between the two clip events, so an enemy who enters the volumes late is still
  // caught. The argument is ignored.
  if (doHitCheck) HitCheck(0);
}

void UltimateAttack::HitCheck(int knockBackType) {
  (void)knockBackType;  // the ultimate always strikes with its own kind
  // found_ is a member so its storage is reused from frame to frame; it must be emptied before
  // each query.
  found_.clear();
  if (HitBox* box = GetComponentInChildren<HitBox>(true)) {
    const CombatManager* hub = combatManager.Get();
    box->CheckForHit(hub ? hub->enemyLayer : eng::LayerMask{}, found_);
  }
  if (found_.empty()) return;
  eng::Transform* source = rb ? &rb->transform() : &transform();
  // Gathered first: a victim's hit may end another victim before its turn.
  const std::size_t firstNew = enemiesHitThisAttack.size();
  for (eng::Collider* collider : found_) {
    Damageble* victim = collider->gameObject().GetComponent<Damageble>();
    if (!victim) continue;
    // Catches both a victim from an earlier frame and a second collider of the same one in this
    // query.
    const auto seen = std::find(enemiesHitThisAttack.begin(), enemiesHitThisAttack.end(),
                                eng::Ref<Damageble>(victim));
    if (seen == enemiesHitThisAttack.end()) enemiesHitThisAttack.emplace_back(victim);
  }
  for (std::size_t i = firstNew; i < enemiesHitThisAttack.size(); ++i) {
    Damageble* victim = enemiesHitThisAttack[i].Get();
    if (!victim) continue;
    CombatManager* hub = combatManager.Get();
    // Asked for once per victim. Without a combat manager the hit is still delivered, with zero
    // damage.
    const int damage = hub ? hub->GetNormalAttackDamage(damageMultiplier) : 0;
    victim->Hit(MakeHit(source, &victim->transform(), damage, KnockBackType::Ultimate));
  }
  const UserData* save = SceneUserData(world());
  // A missing save counts as vibration switched on.
  if (!(save && save->vibrateOff)) platform::Haptics::Device(world()).PlayHeavy();
}

void UltimateAttack::FixedUpdateState() {
  // The index moves on by one per physics step and stops at the end of the list, so an empty list
  // means no authored motion. While enableAttackMotion is off the index waits and later resumes
  // from the same entry.
  if (!enableAttackMotion || motionIndex < 0 || motionIndex >= static_cast<int>(motions.size())) {
    return;
  }
  const eng::Transform* m = model.Get();
  const float yaw = m ? m->rotation().EulerAngles().y : 0;
  // Only the yaw is applied, so a leaning model doesn't send the step into the ground. At a yaw of
  // 90 degrees a step of (0, 0, 0.1) runs along the world x axis.
  const eng::Vec3 step =
      eng::Quat::AngleAxis(yaw, eng::Vec3::up) * motions[static_cast<std::size_t>(motionIndex)];
  motionIndex += 1;
  if (eng::Rigidbody* body = rb.Get()) {
    // Added to the current position, so it combines with a dash still in progress.
    body->SetPosition(body->position() + step);
  } else if (fsm) {
    fsm->transform().SetPosition(fsm->transform().position() + step);
  }
}

void UltimateAttack::StartEffect() {
  if (VFXManager* vfx = skills::Effects(fsm.Get())) vfx->PlayUltimateParticle(true);
}

void UltimateAttack::PlayEffectSound() {
  if (SFXManager* sfx = skills::Sound(fsm.Get())) sfx->PlayJumpFromSwingSound(1);
}

void UltimateAttack::Zip() {
  eng::Vec3 point;
  // The target is looked up again here, as it may have gone since entry. A target at (0, 0, 6)
  // gives (0, 2, 6); without one, a model at the origin facing +z gives (0, -1, 10). The point is
  // fixed from then on and doesn't follow the enemy.
  if (const EnemyBase* t = target.Get()) {
    point = t->transform().position() + eng::Vec3{0, kRopeHeight, 0};
  } else if (const eng::Transform* m = model.Get()) {
    point = m->position() + m->forward() * kRopeAhead + eng::Vec3{0, kRopeDrop, 0};
  }
  // A second Zip in one clip replaces the ropes rather than leaving the first pair behind.
  DestroyRopes();
  SFXManager* sfx = skills::Sound(fsm.Get());
  zipLeft = ShootRope(HandSide::Left, point);
  if (sfx) sfx->PlaySwingSound();
  zipRight = ShootRope(HandSide::Right, point);
  if (sfx) sfx->PlaySwingSound();
  // Stays in force until ExitState resets it.
  if (CameraController* camera = skills::Camera(fsm.Get())) camera->SetCustomFOV(kZipFov);
}

ZippingRope* UltimateAttack::ShootRope(HandSide side, const eng::Vec3& point) {
  ZippingRope* prefab = zippingRopePrefab.Get();
  if (!prefab) return nullptr;
  const eng::AnimationPlayer* player = animPlayer.Get();
  eng::Animator* rig = player ? player->animator() : nullptr;
  eng::Transform* hand =
      rig ? rig->GetBoneTransform(side == HandSide::Left ? eng::HumanBone::LeftHand
                                                         : eng::HumanBone::RightHand)
          : nullptr;
  // Without a rig or hand bone the rope starts at this state's own position, with a null shooter
  // transform.
  const eng::Vec3 at = hand ? hand->position() : transform().position();
  eng::GameObject& copy =
      eng::Templates::Instantiate(prefab->gameObject(), at, eng::Quat::identity, nullptr);
  auto* rope = copy.GetComponent<ZippingRope>();
  if (rope) {
    rope->side = side;
    rope->zipPoint = point;
    rope->webShooterTransform = hand;
  }
  // A template kept switched off in the model starts once its copy is filled in.
  if (!copy.activeSelf()) copy.SetActive(true);
  return rope;
}

void UltimateAttack::DestroyRopes() {
  if (ZippingRope* rope = zipLeft.Get()) world().Destroy(rope->gameObject());
  if (ZippingRope* rope = zipRight.Get()) world().Destroy(rope->gameObject());
  // Cleared so that Zip and ExitState can both call this whether or not ropes exist.
  zipLeft = nullptr;
  zipRight = nullptr;
}

void UltimateAttack::UnlockInput() { SetInputBlocked(world(), false); }

void UltimateAttack::ExitState() {
  SkillStateBase::ExitState();
  // Slow motion, turn and dash are ended here because they would otherwise run on and keep moving
  // the hero or the time scale under the next state.
  EndSlowMotionEarly();
  turn_.Kill();
  dash_.Kill();
  // The EndHitCheck event may never come when the clip is cut short, so the window is closed here
  // too.
  doHitCheck = false;
  if (SkillManager* focus = FocusOf(combatManager.Get())) focus->canIncreaseFocus = true;
  CameraController* camera = skills::Camera(fsm.Get());
  // Done whether or not Zip ran, since the stay can end before that event.
  if (camera) camera->SetCustomFOV(-1);
  DestroyRopes();
  skills::CutBack(world(), cinemaCam, fsm.Get());
  // Started after the base exit cancelled this stay's delayed calls: it outlives the stay.
  Invoke("UnlockInput", kUnlockDelay);
}

}  // namespace game

SF_REGISTER(game::UltimateAttack, "Game.UltimateAttack", SF_BASES(game::SkillStateBase));
// UnlockInput is listed because Invoke and CancelInvoke reach it by this string; a rename has to
// change all of them.
SF_OPERATIONS(game::UltimateAttack, game::Attack,
              eng::op("StartHitCheck", &game::UltimateAttack::StartHitCheck),
              eng::op("EndHitCheck", &game::UltimateAttack::EndHitCheck),
              eng::op("StartEffect", &game::UltimateAttack::StartEffect),
              eng::op("PlayEffectSound", &game::UltimateAttack::PlayEffectSound),
              eng::op("UnlockInput", &game::UltimateAttack::UnlockInput))
