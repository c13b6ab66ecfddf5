/*
 * Subscribes to the spawner on its own object while enabled; a spawn announced after the intro
 * switches the missions on and ends the component. Until the stored flag is 1, each notice returns
 * early and the subscription stays for the next one.
 */
#include "game/foundation/components/start_game_cinematic.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/components/player_spawn_notices.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void StartGameCinematic::OnEnable() {
  auto* notices = GetComponent<IPlayerSpawnNotices>();
  if (!notices) {
    eng::Log::Warning("StartGameCinematic on \"" + gameObject().name() +
                      "\" has no player spawner beside it; missions will not be switched on");
    return;
  }
  // Kept for OnDisable, which asks the reference again because the spawner may be gone by then.
  spawner_ = eng::InterfaceRef<IPlayerSpawnNotices>::OfInterface(notices);
  // The handler captures this, so the subscription must not outlive the component; OnDisable
  // removes it by the token.
  token_ = notices->AddPlayerSpawned([this] { OnPlayerSpawned(); });
}

void StartGameCinematic::OnDisable() {
  if (IPlayerSpawnNotices* notices = spawner_.Get()) notices->RemovePlayerSpawned(token_);
  spawner_ = nullptr;
  token_ = 0;
}

void StartGameCinematic::OnPlayerSpawned() {
  // "FirstTime" turns 1 once the intro has been seen.
  if (eng::Prefs::GetInt(world(), "FirstTime", 0) != 1) return;
  SceneReferences* refs = SceneReferences::instance(world());
  if (IMissionSchedule* missions = refs ? refs->missionManager.Get() : nullptr) {
    missions->SwitchOn();
  } else {
    eng::Log::Warning("the scene has no mission manager to switch on");
  }
  // Reached with or without a mission manager, so a scene lacking one is warned about once and not
  // tried again.
  world().Destroy(*this);
}

}  // namespace game

SF_REGISTER(game::StartGameCinematic, "Game.StartGameCinematic", SF_BASES(eng::Component));
