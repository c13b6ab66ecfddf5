/*
 * Heals the hero on touch and then keeps the pickup out of play while a timer runs down. Two
 * independent flags decide what is seen: collected for the cooldown and culled_ for the camera,
 * and the visual comes back only when both are clear. Whichever clears last switches it on, in
 * Update or in OnBecameVisible.
 */
#include "game/missions/health_item_world.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

void HealthItemWorld::ShowVisual(bool on) {
  if (eng::GameObject* shown = visual.Get()) shown->SetActive(on);
}

void HealthItemWorld::OnTriggerEnter(eng::Collider& other) {
  if (collected || !other.gameObject().CompareTag(kPlayerTag)) return;
  PlayerManager* hero = ScenePlayer(world());
  Health* health = hero ? hero->health.Get() : nullptr;
  // With no health to heal, the pickup is not used up and stays ready.
  if (!health) return;
  health->Heal(healthAmount);
  if (AchievementObserver* hub = SceneAchievements(world());
      hub && !hub->onPlayerPickupHP.empty()) {
    hub->onPlayerPickupHP.Raise();
  }
  collected = true;
  ShowVisual(false);
  cooldownTimer = cooldown;
}

void HealthItemWorld::Update() {
  if (!collected) return;
  cooldownTimer -= eng::Time::deltaTime(world());
  // The timer has to drop below 0, so even a cooldown of 0 lasts until an Update in which game
  // time has moved.
  if (cooldownTimer >= 0) return;
  collected = false;
  // Ready again; a culled pickup stays hidden until the camera sees it.
  if (!culled_) ShowVisual(true);
}

void HealthItemWorld::OnBecameVisible() {
  culled_ = false;
  if (!collected) ShowVisual(true);
}

void HealthItemWorld::OnBecameInvisible() {
  culled_ = true;
  ShowVisual(false);
}

}  // namespace game

SF_REGISTER(game::HealthItemWorld, "Game.HealthItemWorld", SF_BASES(eng::Component));
