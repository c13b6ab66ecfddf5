#include "game/foundation/devtools/clear_player_pref.h"

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/prefs/prefs.h"

namespace game {

void ClearPlayerPref::Clear() {
  // Writing 0 would be no reset for a key whose default is not 0 ("Level" reads 1 when absent).
  if (playerPref.starts_with("sf.")) {
    eng::Log::Warning("ClearPlayerPref keeps the engine's own key \"" + playerPref + "\"");
    return;
  }
  eng::Prefs::DeleteKey(world(), playerPref);
}

}  // namespace game

SF_REGISTER(game::ClearPlayerPref, "Game.ClearPlayerPref", SF_BASES(eng::Component));
SF_OPERATIONS(game::ClearPlayerPref, eng::Component,
              eng::op("Clear", &game::ClearPlayerPref::Clear))
