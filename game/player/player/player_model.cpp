/*
 * Switches the animator's root motion from a routine, so the caller returns at once.
 */
#include "game/player/player/player_model.h"

namespace game {

void PlayerModel::EnableRootMotion(bool isEnable) { StartRoutine(EnableRootMotionDelay(isEnable)); }

eng::Routine PlayerModel::EnableRootMotionDelay(bool isEnable) {
  co_await eng::NextFrame{};
  // Looked up after the wait, since the reference may have changed or emptied during that frame.
  eng::Animator* a = animator.Get();
  if (!a) co_return;
  if (!isEnable) {
    a->SetApplyRootMotion(false);
  } else if (!motionToRigidbody) {
    a->SetApplyRootMotion(true);
  }
}

}  // namespace game

SF_REGISTER(game::PlayerModel, "Game.PlayerModel", SF_BASES(eng::Component));
