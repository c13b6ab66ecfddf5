#pragma once
// What the scene components need of the player spawner, whose type lives in the player's own
// library: a notice once the player exists, and putting the player back on a spawn point. The
// spawner (the scene registry's playerSpawner) implements it.
#include <functional>

#include "engine/core/event.h"

namespace game {

class IPlayerSpawnNotices {
 public:
  // The handler runs each time the spawner announces a new player.
  virtual eng::EventToken AddPlayerSpawned(std::function<void()> handler) = 0;
  virtual void RemovePlayerSpawned(eng::EventToken token) = 0;
  // False when there is no player to put back. The player's input is off afterwards.
  virtual bool RespawnPlayer() = 0;
  // Turns the input off-switch of RespawnPlayer back on: the caller that asked for the respawn
  // lifts the block once the player is back, unless it shows a panel that does.
  virtual void ReleaseRespawnInput() = 0;

 protected:
  ~IPlayerSpawnNotices() = default;
};

}  // namespace game
