/*
 * Brings the companion out by one of two routes that share taken_: a delayed check of the saved
 * flag, or a touch, which also saves it. Whichever succeeds first destroys the object.
 */
#include "game/player/companion/bot_unlocker.h"

#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/live_player.h"
#include "game/player/companion/companion_manager.h"
#include "game/player/player/player_manager.h"

namespace game {

void BringOutPlayersBot(const eng::World& world) {
  auto* player = dynamic_cast<PlayerManager*>(FindLivePlayer(world));
  CompanionManager* companion = player ? player->GetComponent<CompanionManager>() : nullptr;
  if (companion) companion->BringOutBot();
}

void BotUnlocker::Start() { Invoke("CheckForBot", kCheckDelay); }

void BotUnlocker::CheckForBot() {
  // Anything but a stored 1, a missing key included, leaves the pickup waiting for a touch.
  if (taken_ || eng::Prefs::GetInt(world(), kUnlockedKey, 0) != 1) return;
  taken_ = true;
  BringOutPlayersBot(world());
  world().Destroy(gameObject());
}

void BotUnlocker::OnTriggerEnter(eng::Collider& other) {
  (void)other;  // the layer set-up decides what may touch it
  if (taken_) return;
  taken_ = true;
  // Has to come before the greeting, because a bot whose object is inactive drops what it is asked
  // to say.
  BringOutPlayersBot(world());
  eng::Prefs::SetInt(world(), kUnlockedKey, 1);
  world().Destroy(gameObject());
  if (CompanionManager* companion = CompanionManager::instance(world())) {
    companion->Say("Hello mate!!", 0.8f, false);
  }
}

}  // namespace game

SF_REGISTER(game::BotUnlocker, "Game.BotUnlocker", SF_BASES(eng::Component));
SF_OPERATIONS(game::BotUnlocker, eng::Component,
              eng::op("CheckForBot", &game::BotUnlocker::CheckForBot));
