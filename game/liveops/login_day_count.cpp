/*
 * Reads the stored day count with a floor of 0: -3 gives 0, 4 stays 4.
 */
#include "game/liveops/login_day_count.h"

#include "engine/prefs/prefs.h"

namespace game {

int LoginDayCount(const eng::World& world) {
  const int stored = eng::Prefs::GetInt(world, kLoginDayCountKey, 0);
  return stored < 0 ? 0 : stored;
}

}  // namespace game
