#include "game/missions/mission.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

void Mission::Awake() { PlaceAtSite(); }

bool Mission::PlaceAtSite() {
  if (site.empty()) return true;
  const eng::GameObject* marker = world().Find(std::string(kSitesPath) + site);
  if (!marker) {
    eng::Log::Error("Mission " + gameObject().name() + ": the city has no mission site \"" + site +
                    "\"");
    return false;
  }
  transform().SetPosition(marker->transform().position());
  return true;
}

}  // namespace game

SF_REGISTER(game::Mission, "Game.Mission", SF_BASES(eng::Component));
