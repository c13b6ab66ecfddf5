/*
 * Plays the braking clip while sliding the root along recorded steps. UpdateState looks for a way
 * out each frame, LateFixedUpdateState advances the slide, and the clip's end callback returns to
 * the run if nothing else took over.
 */
#include "game/player/ground/stop_sprint.h"

#include "engine/anim/animation_player.h"
#include "engine/math/quat.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void StopSprint::EnterState(StateMachineController& stateMachine) {
  GroundState::EnterState(stateMachine);
  // Each stop replays the displacement from its first entry.
  motionIndex = 0;
  eng::AnimationPlayer* player = animPlayer.Get();
  if (!player || !stopAnim.HasClip()) return;
  eng::AnimState braking = player->Play(stopAnim);
  braking.SetEndCallback([this] {
    if (IsCurrent()) ChangeTo(statesRef ? statesRef->walk.Get() : nullptr);
  });
}

void StopSprint::UpdateState() {
  GroundState::UpdateState();
  // Unlike standing, a hand-over by the base is final here: no second one may follow in the same
  // frame.
  if (!IsCurrent()) return;
  GetInput();
  HandOver();
}

void StopSprint::HandOver() {
  const InputManager* input = InputManager::instance(world());
  if (input && input->move != eng::Vec2{}) {
    ChangeTo(statesRef ? statesRef->walk.Get() : nullptr);
    return;
  }
  if (jump || swing) {
    ChangeTo(statesRef ? statesRef->jump.Get() : nullptr);
    return;
  }
  if (TryAttack(attack) || TryThrowSpin(throwSpin) || TrySpecial(special)) return;
  TryDodge(dodge);
}

void StopSprint::LateFixedUpdateState() {
  const eng::Transform* m = model.Get();
  StateMachineController* machine = fsm.Get();
  // After the last entry the slide simply ends; with three entries, index 3 returns here while the
  // clip plays on.
  if (!m || !machine || motionIndex < 0 || motionIndex >= static_cast<int>(motion.size())) {
    return;
  }
  const eng::Quat heading = eng::Quat::Euler(0, m->rotation().EulerAngles().y, 0);
  eng::Transform& root = machine->transform();
  root.SetPosition(root.position() + heading * motion[static_cast<std::size_t>(motionIndex)]);
  ++motionIndex;
}

}  // namespace game

SF_REGISTER(game::StopSprint, "Game.StopSprint", SF_BASES(game::GroundState));
