/*
 * Reacts to the player entering the trigger by starting the screen dip and queueing the respawn by
 * name. The queued step then has the scene's spawner put the player back and, if that worked,
 * release the input.
 */
#include "game/foundation/components/border.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/physics/collider.h"
#include "game/foundation/components/player_spawn_notices.h"
#include "game/foundation/components/screen_dip.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void Border::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The dip is optional: in a scene without one the respawn still goes ahead.
  if (IScreenDip* dip = SceneScreenDip(world())) dip->DipScreenToBlack();
  // The string must match the operation name registered below, or the respawn is not found.
  Invoke("RespawnPlayer", 0);
}

void Border::RespawnPlayer() {
  SceneReferences* refs = SceneReferences::instance(world());
  auto* spawner = refs ? SceneReferences::As<IPlayerSpawnNotices>(refs->playerSpawner) : nullptr;
  if (!spawner) {
    eng::Log::Warning("the border cannot respawn the player: the scene has no player spawner");
    return;
  }
  // Nothing waits for the player after a fall out of the world: control comes straight back.
  if (spawner->RespawnPlayer()) spawner->ReleaseRespawnInput();
}

}  // namespace game

SF_REGISTER(game::Border, "Game.Border", SF_BASES(eng::Component));
SF_OPERATIONS(game::Border, eng::Component, eng::op("RespawnPlayer", &game::Border::RespawnPlayer))
