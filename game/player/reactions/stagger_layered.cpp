/*
 * Plays a flinch on a separate animation layer and shows a spark at the chest, while the hero's
 * main state runs on. EnterState prepares the layer, draws a clip and hooks ClipEnd to it. ClipEnd
 * stops the layer and empties the machine's layer slot. If the state is replaced first, ExitState
 * drops the hook, so the old clip's end cannot reach the new holder.
 */
#include "game/player/reactions/stagger_layered.h"

#include "engine/anim/anim_layer.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "game/foundation/effects/hit_particles.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/reactions/reaction_rules.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void StaggerLayered::EnterState(StateMachineController& stateMachine) {
  elapsedTime = 0;
  eng::AnimationPlayer* player = animPlayer.Get();
  overrideLayer = player ? &player->Layer(kOverrideLayer) : nullptr;
  if (overrideLayer) {
    overrideLayer->SetWeight(1);
    overrideLayer->SetAdditive(true);
  }
  ShowHitSpark();
  if (ICombatHub* hub = stateMachine.CombatHub()) hub->ResetCombo();
  const eng::ClipTransition* clip = reaction::Draw(*this, staggerAnimations);
  playedState_ = {};
  // With no clip or no layer the played state stays empty, and AtClipEnd then runs ClipEnd at
  // once.
  if (clip && overrideLayer && clip->HasClip()) {
    playedState_ = overrideLayer->Play(*clip);
    playedState_.SetNormalizedTime(0);
  }
  reaction::AtClipEnd(playedState_, [this] { ClipEnd(); });
}

void StaggerLayered::ShowHitSpark() {
  SceneReferences* scene = SceneReferences::instance(world());
  IHitParticles* effects = scene ? scene->effectsManager.Get() : nullptr;
  eng::AnimationPlayer* player = animPlayer.Get();
  eng::Animator* rig = player ? player->animator() : nullptr;
  if (!effects || !rig) return;
  // A rig without a chest bone gets no spark; the flinch itself goes on.
  if (eng::Transform* chest = rig->GetBoneTransform(eng::HumanBone::Chest)) {
    effects->ShowHitSpark(chest->position());
  }
}

void StaggerLayered::ClipEnd() {
  playedState_.ClearEndCallback();
  if (overrideLayer) overrideLayer->Stop();
  StateMachineController* machine = fsm.Get();
  // The slot is emptied only while this state still holds it.
  if (machine && machine->layerState.Get() == this) machine->ChangeLayerState(nullptr);
}

// A flinch cut short by another one (or by a new layer state) must not clear its successor.
void StaggerLayered::ExitState() {
  PlayerStateBase::ExitState();
  playedState_.ClearEndCallback();
}

}  // namespace game

SF_REGISTER(game::StaggerLayered, "Game.StaggerLayered", SF_BASES(game::PlayerStateBase));
