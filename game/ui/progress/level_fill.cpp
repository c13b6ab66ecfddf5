/*
 * Measures EXP against the level table held by the save data. LevelNeeds and LevelFill both ask
 * AtTopLevel first; it also answers true for a null user or table, so the table is only read when
 * it exists.
 */
#include "game/ui/progress/level_fill.h"

#include <algorithm>

#include "game/foundation/assets/level_exp_config.h"
#include "game/foundation/save/user_data.h"

namespace game {

bool AtTopLevel(const UserData* user, int level) {
  const LevelExpConfig* table = user ? user->levelExpConfig : nullptr;
  return !table || level >= table->topLevel();
}

int LevelNeeds(const UserData* user, int level) {
  if (AtTopLevel(user, level)) return 0;
  // A negative level reads the first row.
  return user->levelExpConfig->levelExp[static_cast<std::size_t>(std::max(level, 0))];
}

float LevelFill(const UserData* user, int exp, int level) {
  if (AtTopLevel(user, level)) return 1;
  const int needed = LevelNeeds(user, level);
  if (needed <= level || needed <= 0) return 0;
  return std::clamp(static_cast<float>(exp) / static_cast<float>(needed), 0.0f, 1.0f);
}

}  // namespace game
