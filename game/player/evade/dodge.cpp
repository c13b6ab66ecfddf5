/*
 * Slides the hero in one of four directions and decides at entry how the slide will end.
 * EnterState starts the clip, looks for a nearby enemy among those targeting the hero, fixes the
 * slide direction and only then notifies the player manager. UpdateState renews the slide velocity
 * each frame until the clip's "StopMove" event calls StopMove. That leaves for the counter if one
 * was chosen and its enemy still exists, otherwise for the low idle state.
 */
#include "game/player/evade/dodge.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/data/enum_registry.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/player/hero_root.h"
#include "game/player/player/player_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

// The machine holds its combat manager under another type, so the cast gives null when it is unset
// or not a CombatManager.
CombatManager* Hub(const StateMachineController& machine) {
  return dynamic_cast<CombatManager*>(machine.combatManager.Get());
}

eng::Quat FlatLook(const eng::Vec3& dir, const eng::Quat& keep) {
  const eng::Vec3 flat{dir.x, 0, dir.z};
  // With almost no horizontal part there is no heading to look along, so the caller's current
  // rotation is kept.
  if (flat.SqrMagnitude() <= 1e-10f) return keep;
  return eng::Quat::LookRotation(flat, eng::Vec3::up);
}

}  // namespace

void Dodge::EnterState(StateMachineController& stateMachine) {
  elapsedTime = 0;
  clip_ = {};
  if (eng::AnimationPlayer* player = animPlayer.Get(); player && dodgeAnimation.HasClip()) {
    clip_ = player->Play(dodgeAnimation);
    clip_.SetNormalizedTime(0);
  }
  ChooseEnd(stateMachine);
  if (clip_) {
    const eng::Ref<Dodge> self = this;
    clip_.SetEventHandler("StopMove", [self](const eng::ClipEvent&) {
      if (Dodge* d = self.Get()) d->StopMove();
    });
  }
  // Read from the model once, so the turn toward the candidate does not bend the slide.
  moveDirection_ = SlideDirection();
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
  // After the scan: the notice makes the announcers withdraw, and the scan must still see them.
  if (PlayerManager* manager = stateMachine.playerManager.Get()) manager->OnDodge();
}

Damageble* Dodge::FindCounterCandidate() const {
  const StateMachineController* machine = fsm.Get();
  const PlayerManager* manager = machine ? machine->playerManager.Get() : nullptr;
  if (!manager) return nullptr;
  const eng::Vec3 hero = machine->transform().position();
  for (const eng::Ref<Damageble>& ref : manager->targetingEnemies) {
    Damageble* enemy = ref.Get();  // one destroyed since its announcement is passed over
    if (!enemy) continue;
    const eng::Vec3 chest = enemy->transform().position() + eng::Vec3{0, kRootAboveFeet, 0};
    // The first match wins, not the nearest: with enemies at 4 m and 2 m listed in that order, the
    // one at 4 m is returned. A distance of exactly 5 m still counts.
    if ((chest - hero).Magnitude() <= kCounterReach) return enemy;
  }
  return nullptr;
}

void Dodge::ChooseEnd(StateMachineController& stateMachine) {
  (void)stateMachine;
  Damageble* candidate = FindCounterCandidate();
  candidate_ = candidate;
  counterEnd_ = false;
  if (!candidate) return;
  if (eng::Transform* shown = model.Get()) {
    const eng::Vec3 toward = candidate->transform().position() - transform().position();
    // The model turns toward the candidate even if the counter skill is not owned; only the ending
    // depends on that.
    turn_ = eng::Tween::Rotate(*shown, FlatLook(toward, shown->rotation()), kTurnSeconds);
  }
  counterEnd_ = CounterUnlocked();
}

bool Dodge::CounterUnlocked() const {
  const UserData* save = SceneUserData(world());
  // Without a save or an assigned skill the counter stays locked, and the dodge ends in idle.
  if (!save || !counterSkillData) return false;
  const auto& owned = save->unlockedSkills;
  return std::find(owned.begin(), owned.end(), counterSkillData) != owned.end();
}

eng::Vec3 Dodge::SlideDirection() const {
  const eng::Transform* shown = model.Get();
  const eng::Vec3 forward = shown ? shown->forward() : eng::Vec3::forward;
  const eng::Vec3 right = shown ? shown->right() : eng::Vec3::right;
  switch (dodgeDirection) {
    case DodgeDirection::Front:
      return forward;
    case DodgeDirection::Back:
      return -forward;
    case DodgeDirection::Left:
      return -right;
    case DodgeDirection::Right:
      return right;
  }
  return forward;
}

void Dodge::StopMove() {
  StateMachineController* machine = fsm.Get();
  // The event may arrive after something else has changed the state; acting on it then would throw
  // the hero out of the newer state.
  if (!machine || machine->GetCurrentState() != this) return;
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
  CombatManager* hub = Hub(*machine);
  if (!hub) {
    machine->ChangeState(nullptr);
    return;
  }
  // The candidate may have died during the slide: then there is no one to counter.
  auto* enemy = dynamic_cast<EnemyBase*>(candidate_.Get());
  if (counterEnd_ && enemy) {
    // The target is set before the change because the counter strike looks up its target as soon
    // as it is entered.
    hub->SetTarget(enemy);
    machine->ChangeState(hub->GetCounter());
  } else {
    machine->ChangeState(hub->idleStateLow.Get());
  }
}

void Dodge::UpdateState() {
  PlayerStateBase::UpdateState();
  // Replaces the whole velocity, vertical part included, so gravity cannot build up a fall during
  // the slide.
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity(moveDirection_ * dodgeSpeed);
}

void Dodge::ExitState() {
  PlayerStateBase::ExitState();
  // Straight to the engine: the time manager writes its own wish back at its next frame.
  eng::Time::SetTimeScale(world(), 1);
  // Taken off the clip so that a clip still playing out no longer calls into a dodge that has
  // ended.
  clip_.ClearEventHandler("StopMove");
  turn_.Kill();
  // Forgets the enemy so that counterCandidate() does not report it after the dodge.
  candidate_ = nullptr;
}

}  // namespace game

SF_REGISTER(game::Dodge, "Game.Dodge", SF_BASES(game::PlayerStateBase));
SF_REGISTER_ENUM(game::DodgeDirection, "Game.DodgeDirection", Front, Back, Left, Right);
