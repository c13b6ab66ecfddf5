#include "game/foundation/components/linked_activation.h"

namespace game {

void LinkedActivation::OnEnable() {
  StopRoutine(wait_);
  wait_ = StartRoutine(WaitAndLink());
}

void LinkedActivation::OnDisable() {
  // Disabling only this component would leave the routine running; the link is off either way.
  StopRoutine(wait_);
  if (eng::GameObject* other = linkedObject.Get()) other->SetActive(reverse);
}

eng::Routine LinkedActivation::WaitAndLink() {
  co_await eng::RealSeconds{delay};
  if (eng::GameObject* other = linkedObject.Get()) other->SetActive(!reverse);
}

}  // namespace game

SF_REGISTER(game::LinkedActivation, "Game.LinkedActivation", SF_BASES(eng::Component));
