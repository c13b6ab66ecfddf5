// The data check of the pedestrians: every clip a pedestrian plays for its parameters must be in
// its animation player's tables. The pool refuses such a template when the game starts; this
// finds it in every template and scene before anyone plays.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/data_lint.h"
#include "game/city/pedestrians/npc_controller.h"

namespace game {
namespace {

void CheckTree(const eng::GameObject& root, const std::string& where,
               std::vector<std::string>& outErrors) {
  std::vector<NPCController*> pedestrians;
  root.GetComponentsInChildren(pedestrians, true);
  for (const NPCController* npc : pedestrians) {
    const std::string problem = npc->ClipProblem();
    if (problem.empty()) continue;
    outErrors.push_back(where + ": Game.NPCController of '" + npc->gameObject().name() +
                        "': " + problem);
  }
}

[[maybe_unused]] const bool kRegistered = eng::AddTreeCheck(&CheckTree);

}  // namespace
}  // namespace game
