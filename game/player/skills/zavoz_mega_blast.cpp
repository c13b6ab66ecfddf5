/*
 * Plays one attack as a cutscene. Entering stops the body, halves the expected time scale, cuts to
 * the cinema camera and starts the clip, whose events then change the time scale and start the
 * effect through handlers bound to that clip. The clip paces the whole skill, and its end hands
 * over to the hub's idle state. EnterState and ExitState are a pair: the camera cut and the slow
 * motion begun by one are undone by the other.
 */
#include "game/player/skills/zavoz_mega_blast.h"

#include <cmath>
#include <variant>

#include "engine/anim/animation_player.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/skills/skill_scene.h"
#include "game/player/skills/special_attack.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

// A clip may write the scale as 1 or as 1.0.
bool FloatArgument(const eng::ClipEvent& event, float& out) {
  if (const float* f = std::get_if<float>(&event.argument)) {
    out = *f;
  } else if (const int* i = std::get_if<int>(&event.argument)) {
    out = static_cast<float>(*i);
  } else {
    return false;
  }
  // NaN, infinity and negative scales are refused. By then out already holds the refused number,
  // so a caller may use it only when this returns true.
  return std::isfinite(out) && out >= 0;
}

}  // namespace

void ZavozMegaBlast::EnterState(StateMachineController& stateMachine) {
  SkillStateBase::EnterState(stateMachine);
  if (eng::Rigidbody* body = rb.Get()) body->SetVelocity(eng::Vec3::zero);
  skills::SetExpectedTimeScale(world(), kEntryTimeScale);
  skills::CutToCinema(world(), cinemaCam, &stateMachine);
  eng::AnimState clip = PlayClip(blastAnimation);
  const eng::Ref<ZavozMegaBlast> self = this;
  // The handlers look the state up at each event instead of trusting that it is still current. A
  // SetTimeScale event arriving after the skill was left would otherwise slow the game again once
  // ExitState had put it back to 1.
  auto live = [self]() -> ZavozMegaBlast* {
    ZavozMegaBlast* b = self.Get();
    return b && b->fsm && b->fsm->GetCurrentState() == b ? b : nullptr;
  };
  clip.SetEventHandler("SetTimeScale", [live](const eng::ClipEvent& e) {
    float scale = 1;
    ZavozMegaBlast* b = live();
    if (b && FloatArgument(e, scale)) b->SetTimeScale(scale);
  });
  clip.SetEventHandler("PlayVFX", [live](const eng::ClipEvent&) {
    if (ZavozMegaBlast* b = live()) b->PlayVFX();
  });
}

void ZavozMegaBlast::SetTimeScale(float timeScale) {
  skills::SetExpectedTimeScale(world(), timeScale);
}

void ZavozMegaBlast::PlayVFX() {
  eng::GameObject* effect = vfx.Get();
  if (!effect) return;
  effect->SetActive(true);
  if (eng::ParticleSystem* particles = effect->GetComponentInChildren<eng::ParticleSystem>()) {
    particles->Play();
  }
}

void ZavozMegaBlast::HitCheck(int knockBackType) {
  const StateMachineController* machine = fsm.Get();
  if (VFXManager* effects = skills::Effects(machine)) {
    effects->SpawnSpecial(transform().position() - eng::Vec3::up);
  }
  Strike(knockBackType, SpecialAttack::Rules());
  if (SFXManager* sfx = skills::Sound(machine)) sfx->PlaySpecialSound();
}

void ZavozMegaBlast::OnClipEnd() {
  CombatManager* hub = combatManager.Get();
  // A null idleState still ends the skill, since ChangeState turns null into walking.
  if (hub && fsm) fsm->ChangeState(hub->idleState.Get());
}

void ZavozMegaBlast::ExitState() {
  SkillStateBase::ExitState();
  skills::CutBack(world(), cinemaCam, fsm.Get());
  // The clip is meant to end at 1, but a hit or a death may cut it short in its slow part.
  skills::SetExpectedTimeScale(world(), 1);
}

}  // namespace game

SF_REGISTER(game::ZavozMegaBlast, "Game.ZavozMegaBlast", SF_BASES(game::SkillStateBase));
SF_OPERATIONS(game::ZavozMegaBlast, game::Attack,
              eng::op("SetTimeScale", &game::ZavozMegaBlast::SetTimeScale),
              eng::op("PlayVFX", &game::ZavozMegaBlast::PlayVFX))
