#include "game/foundation/components/auto_disable.h"

#include "engine/core/game_object.h"

namespace game {

void AutoDisable::OnEnable() {
  if (!onStart) Begin();
}

void AutoDisable::Start() {
  if (onStart) Begin();
}

void AutoDisable::Begin() {
  // Re-enabling only this component keeps its routines alive: one wait at a time.
  StopRoutine(wait_);
  wait_ = StartRoutine(WaitAndDisable());
}

eng::Routine AutoDisable::WaitAndDisable() {
  if (isRealtime) {
    co_await eng::RealSeconds{time};
  } else {
    co_await eng::Seconds{time};
  }
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::AutoDisable, "Game.AutoDisable", SF_BASES(eng::Component));
