/*
 * Runs the throw as a chain of timed steps. EnterState spawns the object, starts both clips and
 * turns the hero to it; the end of that turn calls Grab, which shoots the right web and schedules
 * the left one. The left web sets grabbed, and from then on LateUpdateState pulls the object along
 * with the throw point, while Rotate turns the hero to his aim. The clip's Throw event sets
 * throwed, which ends the pull and hands the object to a flight tween. ExitState clears up
 * whatever the stay still owns.
 */
#include "game/player/skills/throw_spin.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/damage/hit_info.h"
#include "game/player/player/player_model.h"
#include "game/player/skills/skill_scene.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/web/web.h"

namespace game {

namespace {

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

CombatManager* HubOf(const StateMachineController* machine) {
  return machine ? dynamic_cast<CombatManager*>(machine->combatManager.Get()) : nullptr;
}

CombatTargetFinder* FinderOf(const StateMachineController* machine) {
  const CombatManager* hub = HubOf(machine);
  return hub ? hub->targetFinder.Get() : nullptr;
}

// The thrown object lands: the hit is the object's, whatever the hero is doing by then.
void Arrive(const eng::Ref<EnemyBase>& target, const eng::Ref<eng::Transform>& source,
            const eng::Ref<eng::GameObject>& object) {
  // The target may have gone during the flight; the object is still removed after its delay.
  if (EnemyBase* t = target.Get()) {
    t->Hit(MakeHit(source.Get(), &t->transform(), ThrowSpin::kThrowDamage, KnockBackType::Strong));
  }
  if (eng::GameObject* o = object.Get()) o->world().Destroy(*o, ThrowSpin::kDestroyDelay);
}

}  // namespace

void ThrowSpin::EnterState(StateMachineController& stateMachine) {
  PlayerStateBase::EnterState(stateMachine);
  throwed = false;
  grabbed = false;
  eng::Transform* m = model.Get();
  const eng::Vec3 origin = m ? m->position() : transform().position();
  const eng::Vec3 right = m ? m->right() : transform().right();
  // With no prefab set the state still plays through: ShootWeb, LateUpdateState and Throw each
  // check for a missing object.
  objectToThrow = objectToThrowPrefab ? eng::Templates::Instantiate(world(), objectToThrowPrefab,
                                                                    origin + right * kSpawnSide,
                                                                    eng::Quat::identity)
                                      : nullptr;
  const eng::Ref<ThrowSpin> self = this;
  // Clip and tween callbacks can fire late, so each one looks the state up again and does nothing
  // unless it is still the machine's current state.
  auto live = [self]() -> ThrowSpin* {
    ThrowSpin* s = self.Get();
    return s && s->fsm && s->fsm->GetCurrentState() == s ? s : nullptr;
  };
  if (eng::AnimationPlayer* player = animPlayer.Get()) {
    spin_ = player->Play(spinAnimation);
    spin_.SetNormalizedTime(0);
    spin_.SetEndCallback([live] {
      if (ThrowSpin* s = live()) s->EndSpin();
    });
    spin_.SetEventHandler("Throw", [live](const eng::ClipEvent&) {
      if (ThrowSpin* s = live()) s->Throw();
    });
  }
  if (eng::AnimationPlayer* pointPlayer = throwPointAnimPlayer.Get()) {
    pointPlayer->Play(throwPointAnimation).SetNormalizedTime(0);
  }
  const eng::GameObject* object = objectToThrow.Get();
  // Height is dropped so the hero turns only about the vertical axis. With the model at the origin
  // and its right along +x, the object spawns at (8, 0, 0) and the hero turns a quarter circle
  // toward it.
  const eng::Vec3 toward =
      object && m ? Flat(object->transform().position() - m->position()) : eng::Vec3::zero;
  if (m && toward.SqrMagnitude() > 1e-10f) {
    const eng::Quat facing = eng::Quat::LookRotation(toward, eng::Vec3::up);
    turn_.Kill();
    // Grab hangs on this turn completing, and Rotate kills the same tween, so kTurnSeconds (0.2)
    // has to stay below kRotateDelay (0.3).
    turn_ = eng::Tween::Rotate(*m, facing, kTurnSeconds).OnComplete([live] {
      if (ThrowSpin* s = live()) s->Grab();
    });
    if (eng::AnimationPlayer* pointPlayer = throwPointAnimPlayer.Get()) {
      pointTurn_.Kill();
      pointTurn_ = eng::Tween::Rotate(pointPlayer->transform(), facing, kTurnSeconds);
    }
  } else {
    // Nothing to turn to, so no tween will complete; Grab is called directly to keep the chain
    // going.
    Grab();
  }
  Invoke("Rotate", kRotateDelay);
}

void ThrowSpin::Grab() {
  webR = ShootWeb(HandSide::Right);
  if (SFXManager* sfx = skills::Sound(fsm.Get())) sfx->PlaySwingSound();
  // Counted from the end of the turn: 0.2 + 0.35 puts the left web about 0.55 s after entry.
  Invoke("ShootWebL", kLeftWebDelay);
}

Web* ThrowSpin::ShootWeb(HandSide side) {
  Web* prefab = webPrefab.Get();
  eng::GameObject* object = objectToThrow.Get();
  if (!prefab || !object) return nullptr;
  const PlayerModel* shown = skills::ShownModel(fsm.Get());
  eng::Transform* hand =
      shown ? (side == HandSide::Left ? shown->leftHand.Get() : shown->rightHand.Get()) : nullptr;
  // Without a hand bone the web starts at this state's own position and gets a null shooter
  // transform.
  const eng::Vec3 at = hand ? hand->position() : transform().position();
  eng::GameObject& copy =
      eng::Templates::Instantiate(prefab->gameObject(), at, eng::Quat::identity);
  Web* web = copy.GetComponent<Web>();
  if (web) {
    web->side = side;
    web->webShooterTransform = hand;
    web->zipPoint = &object->transform();
  }
  // Comes after the fields are set, so a copy of a switched-off template becomes active with its
  // side, hand and end point already in place.
  if (!copy.activeSelf()) copy.SetActive(true);
  return web;
}

void ThrowSpin::ShootWebL() {
  if (throwed) return;
  webL = ShootWeb(HandSide::Left);
  // Set even when no web could be made, so a missing web prefab doesn't stop the object from being
  // whirled.
  grabbed = true;
}

void ThrowSpin::LateUpdateState() {
  // Before the left web the object stays where it spawned; after the throw the flight tween owns
  // its position, and a pull from here would fight it.
  if (!grabbed || throwed) return;
  eng::GameObject* object = objectToThrow.Get();
  const eng::Transform* point = trowPoint.Get();
  if (!object || !point) return;
  const float dt = eng::Time::deltaTime(world());
  eng::Transform& node = object->transform();
  // Closes a share of the gap each frame: at 60 frames a second 25 / 60 is about 0.42 of it. From
  // a frame time of 0.04 s the clamp holds the share at 1, so the object lands on the point and
  // doesn't overshoot.
  node.SetPosition(
      eng::Vec3::Lerp(node.position(), point->position(), std::clamp(kWhirlRate * dt, 0.0f, 1.0f)));
  node.SetRotation(eng::Quat::Slerp(node.rotation(), point->rotation(), kWhirlRate * dt));
}

EnemyBase* ThrowSpin::PickTarget() const {
  CombatTargetFinder* finder = FinderOf(fsm.Get());
  return finder ? finder->GetTarget() : nullptr;
}

void ThrowSpin::Rotate() {
  // The held target is dropped before PickTarget asks the finder again, so the aim isn't tied to
  // the earlier choice.
  if (CombatTargetFinder* finder = FinderOf(fsm.Get())) finder->DropTarget();
  const EnemyBase* t = PickTarget();
  eng::Transform* m = model.Get();
  if (!m) return;
  eng::Vec3 aim;
  if (t) {
    aim = t->transform().position();
  } else {
    const eng::Camera* camera = eng::Camera::main(world());
    const eng::Vec3 look = camera ? Flat(camera->transform().forward()) : m->forward();
    // With no enemy the aim is a point along the camera's level view direction, or the model's own
    // forward without a camera. Only the direction matters here, as the distance plays no part in
    // the turn.
    aim = m->position() + look;
  }
  const eng::Vec3 toward = Flat(aim - m->position());
  if (toward.SqrMagnitude() <= 1e-10f) return;
  turn_.Kill();
  turn_ = eng::Tween::Rotate(*m, eng::Quat::LookRotation(toward, eng::Vec3::up), kAimSeconds);
}

// The transform the hit is credited to: the hero's body, or the state machine's object when there
// is no body.
eng::Transform* ThrowSpin::Source() const {
  if (eng::Rigidbody* body = rb.Get()) return &body->transform();
  return fsm ? &fsm->transform() : nullptr;
}

void ThrowSpin::Throw() {
  if (throwed) return;
  // Asked again at release, so the victim can differ from the enemy Rotate turned to.
  EnemyBase* t = PickTarget();
  // Set before the early return below, so a second Throw event, a late ShootWebL and the pull in
  // LateUpdateState all stop here.
  throwed = true;
  CancelInvoke("ShootWebL");
  DestroyWebs();
  eng::GameObject* object = objectToThrow.Get();
  if (!object) return;
  const eng::Transform* m = model.Get();
  eng::Vec3 end;
  if (t) {
    // The end point is fixed at release: an enemy at (3, 0, 4) gives (3, 0.3, 4), even if it moves
    // during the 0.15 s flight. The hit in Arrive depends on the target still existing, not on how
    // near the object came.
    end = t->transform().position() + eng::Vec3{0, kAimHeight, 0};
  } else {
    const eng::Vec3 origin = m ? m->position() : transform().position();
    end = origin + (m ? m->forward() : transform().forward()) * kMissDistance;
  }
  const eng::Ref<EnemyBase> target = t;
  const eng::Ref<eng::Transform> source = Source();
  const eng::Ref<eng::GameObject> thrown = object;
  // Captures references and not this state, because the flight usually outlasts the stay. Without
  // a target the reference is empty and Arrive only removes the object.
  eng::Tween::Move(object->transform(), end, kFlightSeconds).OnComplete([target, source, thrown] {
    Arrive(target, source, thrown);
  });
}

void ThrowSpin::EndSpin() {
  // Cleared before the state change so the clip can't report its end a second time.
  spin_.ClearEndCallback();
  const CombatManager* hub = HubOf(fsm.Get());
  if (fsm) fsm->ChangeState(hub ? hub->idleState.Get() : nullptr);
}

void ThrowSpin::DestroyWebs() {
  if (Web* web = webR.Get()) world().Destroy(web->gameObject());
  if (Web* web = webL.Get()) world().Destroy(web->gameObject());
  // Cleared so that ExitState, which also calls this after a normal throw, finds nothing left to
  // destroy.
  webR = nullptr;
  webL = nullptr;
}

void ThrowSpin::ExitState() {
  PlayerStateBase::ExitState();  // the pending left line and turn toward the target
  spin_.ClearEvents();
  turn_.Kill();
  pointTurn_.Kill();
  DestroyWebs();
  grabbed = false;
  // Never thrown, the object would hang in the air beside the street for good.
  if (!throwed) {
    if (eng::GameObject* object = objectToThrow.Get()) world().Destroy(*object);
    objectToThrow = nullptr;
  }
}

}  // namespace game

SF_REGISTER(game::ThrowSpin, "Game.ThrowSpin", SF_BASES(game::PlayerStateBase));
// These strings are the names that Invoke and CancelInvoke use above, so a rename has to change
// both places.
SF_OPERATIONS(game::ThrowSpin, eng::Component, eng::op("ShootWebL", &game::ThrowSpin::ShootWebL),
              eng::op("Rotate", &game::ThrowSpin::Rotate))
