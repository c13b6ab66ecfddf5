#pragma once
// The hero's death notice as the shell hears it: raised when the death clip has ended. The
// player's class lives in a library above this one and implements it.
#include "engine/core/event.h"

namespace game {

class IPlayerDeath {
 public:
  virtual eng::Event<>& PlayerDeadEvent() = 0;

 protected:
  ~IPlayerDeath() = default;
};

}  // namespace game
