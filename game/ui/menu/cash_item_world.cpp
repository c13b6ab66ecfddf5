/*
 * Pays the player on touch, then uses the collected flag and a timer to keep the pickup out of
 * play until its cooldown ends.
 */
#include "game/ui/menu/cash_item_world.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void CashItemWorld::OnTriggerEnter(eng::Collider& other) {
  if (collected || !other.gameObject().CompareTag("Player")) return;
  if (UserData* user = SceneUserData(world())) user->AddCash(cashAmount);
  SceneReferences* refs = SceneReferences::instance(world());
  if (auto* numbers = refs ? refs->comboSpawner.Get() : nullptr)
    numbers->SpawnCash(other.transform().position(), cashAmount);
  if (eng::GameObject* look = visual.Get()) look->SetActive(false);
  // Set for one-time pickups too, so another touch before the removal pays nothing.
  collected = true;
  cooldownTimer = cooldown;
  if (oneTime) world().Destroy(gameObject());
}

void CashItemWorld::Update() {
  if (!collected) return;
  cooldownTimer -= eng::Time::deltaTime(world());
  // Only a timer below zero ends the wait, so even a cooldown of 0 needs a frame in which game
  // time advances.
  if (cooldownTimer >= 0) return;
  collected = false;
  if (eng::GameObject* look = visual.Get()) look->SetActive(true);
}

}  // namespace game

SF_REGISTER(game::CashItemWorld, "Game.CashItemWorld", SF_BASES(eng::Component));
