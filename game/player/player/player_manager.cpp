/*
 * Runs the hero's side of combat and skins: stats from level and worn skin, hits handed to the
 * state machine, model changes and forced turns. The model selected in PlayerData is the shared
 * source: UseModel passes its animator and alert effect on, and SetAttributes reads its skin's
 * bonuses. A model must therefore be selected before the stats are computed. Update follows the
 * saved level, the skin input and the list of attacking enemies.
 */
#include "game/player/player/player_manager.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/named_ops.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/foundation/effects/player_vfx.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_respawner.h"
#include "game/player/states/locomotion.h"

namespace game {

namespace {

// An unset effects manager and one that is not an IPlayerVfx both come back as null, so callers
// need a single test.
IPlayerVfx* PlayerVfx(const StateMachineController* fsm) {
  return fsm ? dynamic_cast<IPlayerVfx*>(fsm->vfxManager.Get()) : nullptr;
}

}  // namespace

const PlayerModel* PlayerManager::ShownModel() const {
  const PlayerData* data = playerData.Get();
  return data ? data->selectedModel.Get() : nullptr;
}

eng::Vec3 PlayerManager::BodyVelocity() const {
  const StateMachineController* machine = fsm.Get();
  const eng::Rigidbody* body = machine ? machine->GetRigidbody() : nullptr;
  return body ? body->velocity() : eng::Vec3{};
}

// The bone comes from the animator the animation player holds now. UseModel replaces that animator
// on a model change, so a bone should be asked for again afterwards rather than kept.
eng::Transform* PlayerManager::HandBone(Side side) const {
  const StateMachineController* machine = fsm.Get();
  const eng::AnimationPlayer* player = machine ? machine->animPlayer.Get() : nullptr;
  eng::Animator* rig = player ? player->animator() : nullptr;
  if (!rig) return nullptr;
  return rig->GetBoneTransform(side == Side::Left ? eng::HumanBone::LeftHand
                                                  : eng::HumanBone::RightHand);
}

eng::GameObject* PlayerManager::UltimateEffect() const {
  const PlayerModel* model = ShownModel();
  return model ? model->ultimateEffect.Get() : nullptr;
}

eng::ParticleSystem* PlayerManager::FeetEffect(Side side) const {
  const PlayerModel* model = ShownModel();
  if (!model) return nullptr;
  const eng::GameObject* feet =
      (side == Side::Left ? model->feetLeftVFX : model->feetRightVFX).Get();
  return feet ? feet->GetComponent<eng::ParticleSystem>() : nullptr;
}

const Skin* PlayerManager::WornSkin() const {
  const PlayerData* data = playerData.Get();
  const PlayerModel* model = data ? data->selectedModel.Get() : nullptr;
  return model ? model->skinData : nullptr;
}

// A null model keeps the previous animator and alert effect in place, so callers can pass on a
// failed selection untested.
void PlayerManager::UseModel(PlayerModel* model) {
  if (!model) return;
  StateMachineController* machine = fsm.Get();
  if (IPlayerVfx* vfx = PlayerVfx(machine)) vfx->SetAlertParticle(model->headVFX.Get());
  if (eng::AnimationPlayer* player = machine ? machine->animPlayer.Get() : nullptr) {
    player->SetAnimator(model->animator.Get());
  }
}

void PlayerManager::Init() {
  PlayerData* data = playerData.Get();
  if (!data) return;
  UseModel(data->InitModel());
  // Refreshed after UseModel, when HandBone already answers from the new model's rig.
  if (IPlayerVfx* vfx = PlayerVfx(fsm.Get())) vfx->UpdateHandTrail();
}

// Refills health as well as setting the maximum, so each call heals the hero fully. With a scaled
// health of 100 and a skin bonus of 20, originalMaxHealth is 100 while maxHealth and health become
// 120. Damage is split the same way, with originalDamage free of the skin's bonus.
void PlayerManager::SetAttributes() {
  const Skin* skin = WornSkin();
  const int h = ScaledStat(overrideHealth, baseHealth, healthLvlUp, level);
  if (Health* hp = health.Get()) {
    hp->originalMaxHealth = h;
    hp->maxHealth = h + (skin ? skin->healthBonus : 0);
    hp->health = hp->maxHealth;
  }
  originalDamage = ScaledStat(overrideDamage, baseDamage, damageLvlUp, level);
  damage = originalDamage + (skin ? skin->powerBonus : 0);
}

void PlayerManager::Update() {
  if (const UserData* save = SceneUserData(world()); save && save->level() != level) {
    // Copied first because SetAttributes scales by level; it also makes the test above fail on the
    // next frame, so the refill happens once per level change.
    level = save->level();
    SetAttributes();
  }
  if (const InputManager* input = InputManager::instance(world());
      input && input->changeSkin && canChangeSkin) {
    ChangeNextSkin();
    // The cooldown starts even when ChangeNextSkin refuses, which limits the input to one try per
    // kSkinChangeCooldown.
    canChangeSkin = false;
    // The name has to match the operation registered at the end of the file; without that call
    // canChangeSkin would stay false.
    Invoke("SkinChangeCooldown", kSkinChangeCooldown);
  }
  // Sent at each Update with the current answer, so the alert follows the list without separate
  // start and stop calls.
  if (IPlayerVfx* vfx = PlayerVfx(fsm.Get())) vfx->PlayAlertParticle(!targetingEnemies.empty());
  AchievementObserver* hub = SceneAchievements(world());
  const StateMachineController* machine = fsm.Get();
  if (hub && machine && !hub->onPlayerMove.empty()) {
    hub->onPlayerMove.Raise(machine->transform().position());
  }
}

// The result is the state machine's own answer to the hit; no health is taken here, and without a
// controller the hit is refused.
bool PlayerManager::Hit(const HitInfoPtr& hitInfo) {
  StateMachineController* machine = fsm.Get();
  return machine && machine->Stagger(hitInfo);
}

void PlayerManager::AlertAttack(Damageble& source, bool alert) {
  Damageble::AlertAttack(source, alert);
  if (alert) {
    AddTarget(source);
  } else {
    RemoveTarget(source);
  }
}

// Takes out the first matching entry only, because AddTarget does not merge repeats. From A, B, A
// removing A leaves B, A, and the alert lasts until the second A is removed too. An enemy that is
// not listed changes nothing.
void PlayerManager::RemoveTarget(Damageble& enemy) {
  const eng::Ref<Damageble> ref = &enemy;
  const auto it = std::find(targetingEnemies.begin(), targetingEnemies.end(), ref);
  if (it != targetingEnemies.end()) targetingEnemies.erase(it);
}

bool PlayerManager::ChangeSkin(const Skin* skinData, bool force) {
  const PlayerData* data = playerData.Get();
  // A null skin is refused here; otherwise it would match the first model that has no skinData.
  if (!data || !skinData) return false;
  for (std::size_t i = 0; i < data->models.size(); ++i) {
    const PlayerModel* m = data->models[i].Get();
    if (m && m->skinData == skinData) return ChangeSkin(static_cast<int>(i), force);
  }
  return false;
}

// A refused change leaves the hero as he was: the index is checked before a forced change puts him
// back on his feet, and a dead hero stays dead (the change refills health, which would revive him).
bool PlayerManager::ChangeSkin(int index, bool force) {
  StateMachineController* machine = fsm.Get();
  PlayerStateBase* current = machine ? machine->GetCurrentState() : nullptr;
  PlayerData* data = playerData.Get();
  if (!data || index < 0 || index >= data->modelCount()) return false;
  // A missing state fails this cast as well and is treated like a state outside Locomotion.
  if (!dynamic_cast<Locomotion*>(current)) {
    const Health* h = health.Get();
    if (!force || (h && h->IsDead())) return false;
    SceneReferences* scene = SceneReferences::instance(world());
    if (auto* spawner =
            scene ? SceneReferences::As<IPlayerRespawner>(scene->playerSpawner) : nullptr) {
      // No lift is asked for: transform() is the root itself, already above the feet, and lifting
      // it would raise the hero by kRootAboveFeet.
      spawner->RespawnPlayer(transform(), false);
    }
  }
  // SelectModel has to come before SetAttributes, which takes its bonuses from the model selected
  // at that moment.
  UseModel(data->SelectModel(index));
  SetAttributes();
  if (IPlayerVfx* vfx = PlayerVfx(machine)) vfx->UpdateHandTrail();
  return true;
}

bool PlayerManager::ChangeNextSkin() {
  StateMachineController* machine = fsm.Get();
  const PlayerStateBase* current = machine ? machine->GetCurrentState() : nullptr;
  const StatesRef* states = machine ? machine->stateRef.Get() : nullptr;
  // Both pointers are tested first, since a missing current state would compare equal to an unset
  // entry.
  if (current && states &&
      (current == states->walk.Get() || current == states->skitterIdle.Get())) {
    return false;
  }
  PlayerData* data = playerData.Get();
  if (!data) return false;
  UseModel(data->NextModel());
  return true;
}

void PlayerManager::ForcePlayerRotate(const eng::Transform& target) {
  // Points from the hero to the target; the height difference is dropped in the overload that does
  // the turn.
  ForcePlayerRotate(target.position() - transform().position());
}

// The turn blocks input and at its end lifts only a block it set itself: a block that was there
// before stays, and one lifted meanwhile is not put back.
void PlayerManager::ForcePlayerRotate(const eng::Vec3& dir) {
  StateMachineController* machine = fsm.Get();
  eng::Transform* model = machine ? machine->modelTransform.Get() : nullptr;
  if (!model) return;
  // Flattened so that he turns about the vertical axis without tilting: (3, 5, 4) becomes (3, 0,
  // 4).
  const eng::Vec3 flat{dir.x, 0, dir.z};
  InputManager* input = InputManager::instance(world());
  const bool blockedHere = input && !input->disableInput;
  if (input) input->disableInput = true;
  // The callback runs kTurnSeconds later, when the input manager may be gone, so it holds a Ref
  // and tests it instead of keeping the raw pointer.
  eng::Ref<InputManager> inputRef = input;
  eng::Tween::Rotate(*model, eng::Quat::LookRotation(flat), kTurnSeconds)
      .OnComplete([inputRef, blockedHere] {
        InputManager* in = inputRef.Get();
        if (in && blockedHere) in->disableInput = false;
      });
}

}  // namespace game

SF_REGISTER(game::PlayerManager, "Game.PlayerManager", SF_BASES(game::Damageble));
SF_OPERATIONS(game::PlayerManager, eng::Component,
              eng::op("SkinChangeCooldown", &game::PlayerManager::SkinChangeCooldown))
