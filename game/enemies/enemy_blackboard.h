#pragma once
// What an enemy's hit model writes for its brain to read: the last hit, the dodge flag (set for
// two frames) and the attack cool-down.
#include "game/player/damage/hit_info.h"

namespace game {

struct EnemyBlackboard {
  HitInfoPtr hitInfo;
  bool dodged = false;
  int dodgedFrames = 0;  // frames the dodge flag still stands
  float attackCooldown = 0;
};

}  // namespace game
