/*
 * Turns the mission log into a list of runs and adds the scheduler's present position to it. The
 * two sources are independent: either one is enough for a report, with an empty list when there is
 * no log and no story keys when there is no scheduler. Nothing is kept between calls.
 */
#include "app/report_missions.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/missions/mission_log.h"
#include "game/missions/mission_manager.h"

namespace app {

bool DescribeMissions(const eng::World& world, nlohmann::json& out) {
  const auto* scheduler = world.FindFirstOfType<game::MissionManager>(true);
  const auto* log = world.FindService<game::MissionLog>();
  if (!scheduler && !log) return false;
  nlohmann::json runs = nlohmann::json::array();
  int finished = 0;
  if (log) {
    for (const game::MissionLogEntry& e : log->entries()) {
      // Other outcomes are still listed and counted as started, but not as finished.
      if (e.outcome == game::MissionOutcome::Won || e.outcome == game::MissionOutcome::Lost) {
        ++finished;
      }
      nlohmann::json entry = {{"name", e.name},
                              {"category", game::CategoryName(e.category)},
                              {"startedAt", e.startedAt},
                              {"result", game::OutcomeName(e.outcome)},
                              {"duration", e.duration}};
      // A negative level drops the key, while negative stars keep theirs with a null.
      if (e.level >= 0) entry["level"] = e.level;
      entry["stars"] = e.stars >= 0 ? nlohmann::json(e.stars) : nlohmann::json(nullptr);
      runs.push_back(std::move(entry));
    }
  }
  // Braced initialisers are evaluated left to right, so the size is read before runs is moved
  // from; keep this order.
  out = {{"started", runs.size()}, {"finished", finished}, {"runs", std::move(runs)}};
  if (scheduler) {
    const game::Mission* main =
        game::MissionManager::Live(scheduler->mainMission) ? scheduler->mainMission.Get() : nullptr;
    out["mainMission"] = main ? nlohmann::json(main->gameObject().name()) : nlohmann::json(nullptr);
    out["missionIndex"] = scheduler->missionIndex;
    out["level"] = scheduler->GetMissionIndexNonLoop();
    out["loop"] = scheduler->loop;
    out["on"] = scheduler->gameObject().activeInHierarchy() && scheduler->spawnMission;
  }
  return true;
}

}  // namespace app
