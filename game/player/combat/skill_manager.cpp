/*
 * A gain resets the idle timer that Update counts up, and the drain runs only in frames where that
 * timer exceeds depleteDelay.
 */
#include "game/player/combat/skill_manager.h"

#include <algorithm>

#include "engine/core/time.h"

namespace game {

void SkillManager::Update() {
  const float dt = eng::Time::deltaTime(world());
  depleteTimer_ += dt;
  if (depleteTimer_ > depleteDelay) focus = std::max(focus - kDrainPerSecond * dt, 0.0f);
}

void SkillManager::IncreaseFocus(float amount) {
  // A refused gain leaves the timer running too, so it does not postpone the drain.
  if (!canIncreaseFocus) return;
  focus = std::min(focus + amount, maxFocus);
  depleteTimer_ = 0;
}

void SkillManager::DecreaseFocus(float amount) { focus = std::max(focus - amount, 0.0f); }

}  // namespace game

SF_REGISTER(game::SkillManager, "Game.SkillManager", SF_BASES(eng::Component));
