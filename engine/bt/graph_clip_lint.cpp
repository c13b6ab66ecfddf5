// The data check that every clip an object's behaviour graph names is one its animation player
// can play: a misspelt or missing clip would play nothing, and the character would hold whatever
// it played before, with no word why.
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/clip_table.h"
#include "engine/bt/behaviour_graph.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/game_object.h"
#include "engine/data/data_lint.h"

namespace eng::bt {
namespace {

bool Plays(const std::vector<AnimationPlayer*>& players, const std::string& clip) {
  for (const AnimationPlayer* player : players) {
    if (player->SourcesHold(clip)) return true;
  }
  return false;
}

void CheckTree(const GameObject& root, const std::string& where,
               std::vector<std::string>& outErrors) {
  std::vector<BehaviourTreeOwner*> owners;
  root.GetComponentsInChildren(owners, true);
  for (const BehaviourTreeOwner* owner : owners) {
    const BehaviourGraph* graph = Graphs::Find(root.world(), owner->graph);
    if (!graph || graph->clips.empty()) continue;
    // The tasks play on the character's player: on the owner's object or below it.
    std::vector<AnimationPlayer*> players;
    owner->gameObject().GetComponentsInChildren(players, true);
    if (players.empty()) {
      outErrors.push_back(where + ": graph \"" + graph->name + "\" of '" +
                          owner->gameObject().name() + "' plays clips (first \"" +
                          graph->clips.front().clip + "\", " + graph->clips.front().where +
                          ") and the object has no AnimationPlayer");
      continue;
    }
    for (const GraphClip& named : graph->clips) {
      if (Plays(players, named.clip)) continue;
      outErrors.push_back(where + ": " + named.where + " names clip \"" + named.clip +
                          "\", which no clip table of the AnimationPlayer of '" +
                          owner->gameObject().name() + "' holds");
    }
  }
}

// Registered when the behaviour library is linked in, as it is wherever data is checked.
[[maybe_unused]] const bool kRegistered = AddTreeCheck(&CheckTree);

}  // namespace
}  // namespace eng::bt
