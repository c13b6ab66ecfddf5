#pragma once
// Switches the mission scheduler on once the player is spawned, when the intro has been seen. On
// a first launch it stays and waits: the guided tutorial after the intro switches missions on.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/components/player_spawn_notices.h"

namespace game {

class StartGameCinematic : public eng::Component {
  SF_TYPE(StartGameCinematic)

  void OnEnable() override;
  void OnDisable() override;
  void OnPlayerSpawned();

 private:
  eng::InterfaceRef<IPlayerSpawnNotices> spawner_;  // subscribed to while enabled
  eng::EventToken token_ = 0;
};

}  // namespace game
