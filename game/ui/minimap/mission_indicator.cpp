/*
 * Each frame finds the main mission through the scene registry, measures its distance from the
 * hero and writes the label when the text differs.
 */
#include "game/ui/minimap/mission_indicator.h"

#include <string>

#include "engine/core/transform.h"
#include "game/foundation/scene/scene_references.h"
#include "game/missions/mission_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/ui/minimap/turn_angle.h"

namespace game {
namespace {

// Null stands for a missing registry, a missing scheduler or a mission that is not live, so the
// caller has one case to test.
const Mission* LiveMainMission(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  const MissionManager* scheduler =
      refs ? SceneReferences::As<MissionManager>(refs->missionManager) : nullptr;
  if (!scheduler || !MissionManager::Live(scheduler->mainMission)) return nullptr;
  return scheduler->mainMission.Get();
}

}  // namespace

void MissionIndicator::Update() {
  eng::Text* label = distanceText.Get();
  if (!label) return;
  const Mission* mission = LiveMainMission(world());
  const PlayerManager* hero = ScenePlayer(world());
  // The distance is measured in space, so height counts: 3 m across and 4 m up reads "5m".
  const std::string shown = mission && hero
                                ? MetresText(eng::Vec3::Distance(hero->transform().position(),
                                                                 mission->transform().position()))
                                : std::string();
  // An empty text also differs from the last distance, so a finished mission's reading is cleared.
  if (label->text() != shown) label->SetText(shown);
}

}  // namespace game

SF_REGISTER(game::MissionIndicator, "Game.MissionIndicator", SF_BASES(eng::Component));
